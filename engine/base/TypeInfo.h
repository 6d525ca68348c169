#pragma once

#include <cctype>
#include <cstdint>
#include <string_view>

namespace engine2d {

// Classes that can name their type by a 32-bit hash of their mangled type name.
class TypeInfo {
public:
    virtual std::uint32_t getClassTypeInfo() = 0;

protected:
    ~TypeInfo() = default;
};

// FNV-1 style (no offset basis) over the upper-cased characters of a mangled type name.
inline std::uint32_t ccTypeNameHash(std::string_view name) {
    std::uint32_t hash = 0;
    for (char c : name) {
        hash = (hash * 16777619u) ^ static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(c)));
    }
    return hash;
}

}  // namespace engine2d
