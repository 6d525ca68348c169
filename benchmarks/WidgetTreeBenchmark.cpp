#include "benchmarks/BenchStage.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCTouch.h"
#include "engine/extension/gui/UIContainerWidget.h"
#include "engine/extension/gui/UIInputManager.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

using namespace engine2d;
using namespace engine2d::extension;

// A UI layer holding 1,000 widgets: 10 clipping panels (96 x 160 points, a 5 x 2 grid over the
// 480 x 320 window), each with 9 rows laid out horizontally, each row with 10 touchable 8 x 8
// boxes (900 touchable widgets). Touches: the search for the widget under a point, over the
// current touchable list (a miss tries every widget; a hit on the first box added is tried
// last but one), after a tree change (the list is rebuilt first), and a whole touch (began and
// ended: the press states; the boxes have no listeners). Frames: clear, visit and draw the
// layer (every box is a colour layer; each panel sets the scissor), draw what is still queued,
// and glFinish.

namespace {

class WidgetTree {
public:
    WidgetTree() {
        benchstage::setUpWindow();
        CCPoolManager::sharedPoolManager()->push();
        layer = UILayer::create();
        layer->retain();
        int widgets = 0;
        for (int p = 0; p < 10; ++p) {
            UIContainerWidget* panel = UIContainerWidget::create();
            panel->setSize(CCSize(96, 160));
            panel->setPosition(CCPoint(static_cast<float>(p % 5 * 96), static_cast<float>(p / 5 * 160)));
            panel->setClippingEnabled(true);
            layer->addWidget(panel);
            ++widgets;
            for (int r = 0; r < 9; ++r) {
                UIContainerWidget* row = UIContainerWidget::create();
                row->setSize(CCSize(96, 16));
                row->setPosition(CCPoint(0, static_cast<float>(r * 17)));
                panel->addChild(row);
                ++widgets;
                for (int b = 0; b < 10; ++b) {
                    UIWidget* box = benchstage::ColourBox::make(CCSize(8, 8), CCColor4B{200, 120, 40, 255});
                    box->setTouchEnabled(true);
                    box->getMargin().right = 1;
                    row->addChild(box);
                    ++widgets;
                    if (!firstBox) firstBox = box;
                }
                row->setLayoutType(kUILayoutLinearHorizontal);
            }
        }
        widgetCount = widgets;
        touch = new CCTouch();
    }
    ~WidgetTree() {
        touch->release();
        layer->release();
        CCPoolManager::sharedPoolManager()->pop();
    }
    WidgetTree(const WidgetTree&) = delete;
    WidgetTree& operator=(const WidgetTree&) = delete;

    // A point in GL coordinates, handed over as the view would.
    CCTouch* touchAt(const CCPoint& point) {
        touch->setTouchInfo(0, point.x, 320.0f - point.y);
        return touch;
    }

    UILayer* layer = nullptr;
    UIWidget* firstBox = nullptr;
    CCTouch* touch = nullptr;
    int widgetCount = 0;
};

const CCPoint kEmptySpot(94, 158);  // inside the first panel, right of every box and above every row

void BM_UITouchSearchMiss(benchmark::State& state) {
    WidgetTree tree;
    UIInputManager* input = tree.layer->getInputManager();
    input->findTouchedWidget(kEmptySpot);  // builds the list
    for (auto _ : state) benchmark::DoNotOptimize(input->findTouchedWidget(kEmptySpot));
    state.counters["widgets"] = tree.widgetCount;
    state.counters["touchable"] = input->getTouchableWidgets()->count();
}
BENCHMARK(BM_UITouchSearchMiss)->Unit(benchmark::kMicrosecond);

void BM_UITouchSearchHitLastTried(benchmark::State& state) {
    WidgetTree tree;
    UIInputManager* input = tree.layer->getInputManager();
    const CCPoint point = tree.firstBox->getRect().origin + CCPoint(4, 4);
    if (input->findTouchedWidget(point) != tree.firstBox) state.SkipWithError("the first box is not found");
    for (auto _ : state) benchmark::DoNotOptimize(input->findTouchedWidget(point));
}
BENCHMARK(BM_UITouchSearchHitLastTried)->Unit(benchmark::kMicrosecond);

void BM_UITouchSearchAfterTreeChange(benchmark::State& state) {
    WidgetTree tree;
    UIInputManager* input = tree.layer->getInputManager();
    for (auto _ : state) {
        input->markTouchableListStale();
        benchmark::DoNotOptimize(input->findTouchedWidget(kEmptySpot));
    }
}
BENCHMARK(BM_UITouchSearchAfterTreeChange)->Unit(benchmark::kMicrosecond);

void BM_UITouchBeganAndEnded(benchmark::State& state) {
    WidgetTree tree;
    UIInputManager* input = tree.layer->getInputManager();
    const CCPoint point = tree.firstBox->getRect().origin + CCPoint(4, 4);
    for (auto _ : state) {
        input->onTouchBegan(tree.touchAt(point));
        input->onTouchEnded(tree.touchAt(point));
    }
}
BENCHMARK(BM_UITouchBeganAndEnded)->Unit(benchmark::kMicrosecond);

void BM_UIVisitAndDraw(benchmark::State& state) {
    WidgetTree tree;
    glDisable(GL_DEPTH_TEST);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        ccResetGLDraws();
        tree.layer->visit();
        CCQuadBatcher::shared().flush();  // the end of the frame
        glFinish();
    }
    state.counters["draws"] = ccGetGLDraws();
}
BENCHMARK(BM_UIVisitAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
