#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine2d::platform {

// Deepest nesting of containers the readers accept; deeper input is refused, not recursed into.
constexpr int kMaxPropertyListDepth = 64;

// A property list in the shape the engine keeps it: numbers and booleans are already their
// text ("1", "0", "42", "0.5"); data and dates are not kept.
struct PropertyListValue {
    enum class Kind { String, Array, Dictionary };

    static PropertyListValue string(std::string text) {
        return {Kind::String, std::move(text), {}, {}};
    }
    static PropertyListValue integer(long long value);
    static PropertyListValue unsignedInteger(unsigned long long value);
    static PropertyListValue real(double value);      // shortest text that reads back the same
    static PropertyListValue real32(float value);     // shortest text as a float ("0.1")
    static PropertyListValue boolean(bool value);     // "1" or "0"
    static PropertyListValue array() { return {Kind::Array, {}, {}, {}}; }
    static PropertyListValue dictionary() { return {Kind::Dictionary, {}, {}, {}}; }

    Kind kind = Kind::String;
    std::string text;                      // String
    std::vector<std::string> keys;         // Dictionary: keys[i] names items[i], in file order
    std::vector<PropertyListValue> items;  // Array elements or Dictionary values
};

}  // namespace engine2d::platform
