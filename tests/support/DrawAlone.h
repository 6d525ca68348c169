#pragma once

#include <cstdint>

namespace engine2d {
class CCNode;
}

namespace testsupport {

// Draws the node alone over a framebuffer cleared to one colour (0xRRGGBBAA) and returns the
// draw calls it made; GL has finished, so pixels can be read back.
unsigned int drawAlone(engine2d::CCNode* node, std::uint32_t clearRgba = 0x000000FF);

}  // namespace testsupport
