/*
 * Parses the input as a binary property list; any value read must pass the XML round-trip check.
 */
#include "fuzz/Harnesses.h"
#include "fuzz/PropertyListRoundTrip.h"
#include "engine/platform/sdl/BinaryPropertyListReader.h"

namespace brivelfuzz {

int fuzzBinaryPropertyList(const std::uint8_t* data, std::size_t size) {
    const auto value = engine2d::platform::readBinaryPropertyList(data, size);
    if (value) checkXmlRoundTrip(*value);
    return 0;
}

}  // namespace brivelfuzz
