#include "tests/support/DrawAlone.h"

#include "engine/core/CCNode.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>

namespace testsupport {

unsigned int drawAlone(engine2d::CCNode* node, std::uint32_t clearRgba) {
    const auto channel = [clearRgba](int shift) { return static_cast<float>((clearRgba >> shift) & 0xFF) / 255.0f; };
    engine2d::CCQuadBatcher::shared().flush();  // nothing queued before belongs to this picture
    glClearColor(channel(24), channel(16), channel(8), channel(0));
    glClear(GL_COLOR_BUFFER_BIT);
    engine2d::ccResetGLDraws();
    node->visit();
    engine2d::CCQuadBatcher::shared().flush();  // as the end of a frame does
    glFinish();
    return engine2d::ccGetGLDraws();
}

}  // namespace testsupport
