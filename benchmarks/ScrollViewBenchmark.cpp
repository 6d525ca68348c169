#include "benchmarks/BenchStage.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCTouch.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

using namespace engine2d;
using namespace engine2d::extension;

// A clipping scroll view of 200 x 300 points holding 1,000 rows of 200 x 20 (24 apart: content
// 24,000 high), in a UI layer, scrolled by a finger for 600 frames of 1/60 s: 300 frames up by
// 5 points a frame, then 300 down. Each frame is a touch move through the layer and the layer's
// update (every row's visibility is checked after each move and again in the update); the drawn
// variant also visits and draws the layer (only the rows inside the view draw) and waits for GL.
// The counter "frame" is the time per frame.

namespace {

constexpr int kRows = 1000;
constexpr int kFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60;

class List {
public:
    List() {
        benchstage::setUpWindow();
        CCPoolManager::sharedPoolManager()->push();
        layer = UILayer::create();
        layer->retain();
        view = UIScrollView::create();
        view->setSize(CCSize(200, 300));
        view->setPosition(CCPoint(140, 10));
        view->setClippingEnabled(true);
        for (int i = 0; i < kRows; ++i) {
            UIWidget* row = benchstage::ColourBox::make(CCSize(200, 20), CCColor4B{60, 140, 200, 255});
            row->setPosition(CCPoint(100, 10 + 24.0f * static_cast<float>(i)));
            view->addChild(row);
        }
        view->setInnerContainerSize(CCSize(200, 24.0f * kRows));
        layer->addWidget(view);
        touch = new CCTouch();
    }
    ~List() {
        touch->release();
        layer->release();
        CCPoolManager::sharedPoolManager()->pop();
    }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    CCTouch* touchAt(float x, float y) {
        touch->setTouchInfo(0, x, 320.0f - y);
        return touch;
    }

    // 600 frames of a finger scrolling up, then down; `draw` also renders each frame.
    void scroll(bool draw) {
        float y = 20;
        layer->touchBegan(touchAt(240, y), nullptr);
        for (int frame = 0; frame < kFrames; ++frame) {
            y += frame < kFrames / 2 ? 5.0f : -5.0f;
            layer->touchMoved(touchAt(240, y), nullptr);
            layer->update(kFrameSeconds);
            if (draw) {
                glClear(GL_COLOR_BUFFER_BIT);
                layer->visit();
                glFinish();
            }
        }
        layer->touchEnded(touchAt(240, y), nullptr);
    }

    UILayer* layer = nullptr;
    UIScrollView* view = nullptr;
    CCTouch* touch = nullptr;
};

void reportPerFrame(benchmark::State& state) {
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ScrollView1000Rows600Frames(benchmark::State& state) {
    List list;
    for (auto _ : state) list.scroll(false);
    reportPerFrame(state);
}
BENCHMARK(BM_ScrollView1000Rows600Frames)->Unit(benchmark::kMillisecond);

void BM_ScrollView1000Rows600FramesDrawn(benchmark::State& state) {
    List list;
    glDisable(GL_DEPTH_TEST);
    for (auto _ : state) list.scroll(true);
    reportPerFrame(state);
}
BENCHMARK(BM_ScrollView1000Rows600FramesDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
