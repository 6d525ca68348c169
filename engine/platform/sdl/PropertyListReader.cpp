#include "engine/platform/sdl/PropertyListReader.h"

#include "engine/platform/sdl/BinaryPropertyListReader.h"
#include "engine/platform/sdl/XmlPropertyListReader.h"

#include <cstring>

namespace engine2d::platform {

std::optional<PropertyListValue> readPropertyList(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr) return std::nullopt;
    // Any other binary version ("bplist01" ...) is refused by the binary reader.
    if (size >= 6 && std::memcmp(bytes, "bplist", 6) == 0) {
        return readBinaryPropertyList(bytes, size);
    }
    return readXmlPropertyList(bytes, size);
}

}  // namespace engine2d::platform
