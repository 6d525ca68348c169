#pragma once

// What the GL benchmarks draw on: the director's window, a framebuffer object of the test
// context, and a widget that is a coloured box; and what they time and clean up with.

#include "engine/base/ccTypes.h"
#include "engine/base/CCGeometry.h"
#include "engine/extension/gui/UIWidget.h"

#include <GLES2/gl2.h>

namespace engine2d {
class CCLayerColor;
}

namespace benchstage {

// The phone screen's size in pixels, which the drawing benchmarks draw at.
constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 640;

// CPU time of the whole process (every thread), in seconds.
double processSeconds();

// Releases what the autorelease pool holds, as the end of a frame does.
void drainPool();

// The director drawing through the engine's GL view at 480 x 320 points, one point per pixel.
void setUpWindow();

// A width x height framebuffer object of the test context with a pixel projection, bound for
// its scope.
class OffscreenFrame {
public:
    OffscreenFrame(int width, int height);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool complete() const { return complete_; }

private:
    GLuint colour_ = 0;
    GLuint framebuffer_ = 0;
    bool complete_ = false;
};

// A widget whose body is a colour layer of the given size centred on its position.
class ColourBox : public engine2d::extension::UIWidget {
public:
    // One reference, the caller's.
    static ColourBox* make(const engine2d::CCSize& size, const engine2d::CCColor4B& colour);
    engine2d::CCNode* getValidNode() override;
    void setAnchorPoint(const engine2d::CCPoint& anchorPoint) override;

protected:
    explicit ColourBox(const engine2d::CCColor4B& colour) : colour_(colour) {}
    void initNodes() override;

private:
    engine2d::CCColor4B colour_;
    engine2d::CCLayerColor* body_ = nullptr;
};

}  // namespace benchstage
