/*
 * Feeds each input, as text, to the point, size and rectangle string parsers in turn. Results are
 * dropped, so only a crash fails.
 */
#include "fuzz/FuzzInput.h"
#include "fuzz/Harnesses.h"
#include "engine/base/CCGeometry.h"

#include <string>

namespace brivelfuzz {

int fuzzGeometryStrings(const std::uint8_t* data, std::size_t size) {
    const std::string text = inputText(data, size);
    engine2d::CCPointFromString(text.c_str());
    engine2d::CCSizeFromString(text.c_str());
    engine2d::CCRectFromString(text.c_str());
    return 0;
}

}  // namespace brivelfuzz
