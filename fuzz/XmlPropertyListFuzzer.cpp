#include "fuzz/Harnesses.h"
#include "fuzz/PropertyListRoundTrip.h"
#include "engine/platform/sdl/XmlPropertyListReader.h"

namespace brivelfuzz {

// Parses the input as an XML property list. When a value results, it is checked with
// checkXmlRoundTrip.
int fuzzXmlPropertyList(const std::uint8_t* data, std::size_t size) {
    const auto value = engine2d::platform::readXmlPropertyList(data, size);
    if (value) checkXmlRoundTrip(*value);
    return 0;
}

}  // namespace brivelfuzz
