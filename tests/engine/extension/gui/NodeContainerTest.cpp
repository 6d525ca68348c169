/*
 * Checks the container widget that hosts one plain engine node in the widget tree. Each node's
 * lifetime is tracked through a square whose destructor writes to the shared log. The tests cover
 * drawing the hosted node, replacing it and letting the old one go, and releasing a container that
 * never joined a tree.
 */
#include "engine/core/CCLayerColor.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

// A colour square that logs its end.
class TrackedSquare : public CCLayerColor {
public:
    // Returns an autoreleased 8 x 8 square with full alpha; the log must outlive it, since the
    // destructor appends "<name> ended" to it.
    static TrackedSquare* make(const char* name, Log* log, CCColor3B colour = CCColor3B{255, 0, 0}) {
        auto* square = new TrackedSquare(name, log);
        EXPECT_TRUE(square->initWithColor(CCColor4B{colour.r, colour.g, colour.b, 255}, 8, 8));
        square->autorelease();
        return square;
    }
    ~TrackedSquare() override { log_->push_back(name_ + " ended"); }

private:
    // Private, so squares come only from make, which sets up the autorelease.
    TrackedSquare(const char* name, Log* log) : name_(name), log_(log) {}
    std::string name_;
    Log* log_;
};

using NodeContainerTest = PictureStage;

}  // namespace

TEST_F(NodeContainerTest, HostsANodeInTheWidgetTree) {
    UINodeContainer* container = UINodeContainer::create();
    EXPECT_EQ(container->getWidgetClass(), kUIWidgetClassNodeContainer);
    container->setPosition(CCPoint(20, 20));
    TrackedSquare* square = TrackedSquare::make("square", &log);
    container->addNode(square);
    container->addNode(square);  // already hosted: nothing changes
    container->addNode(nullptr);
    EXPECT_EQ(container->getNode(), square);
    // The node is added under the container's renderer, not under the container itself.
    EXPECT_EQ(square->getParent(), container->getRenderer());
    EXPECT_EQ(square->retainCount(), 3u);  // the pool's, the renderer's and the container's
    layer->getRootWidget()->addChild(container);
    frame();
    // The 8-point square starts at the container's (20, 20), so x 24 lies inside it and x 29 past
    // its edge.
    EXPECT_TRUE(pixelIs(24, 24, kRedPixel));
    EXPECT_TRUE(pixelIs(29, 24, kBlackPixel));
}

TEST_F(NodeContainerTest, ASecondNodeReplacesTheFirstWhichIsLetGoOnce) {
    UINodeContainer* container = UINodeContainer::create();
    layer->getRootWidget()->addChild(container);
    container->addNode(TrackedSquare::make("first", &log));
    container->addNode(TrackedSquare::make("second", &log, CCColor3B{0, 0, 255}));
    // Once the pool lets go, only the replaced node, held by nothing else, has ended.
    frame();  // the pool lets go of both
    EXPECT_EQ(takeLog(), (Log{"first ended"}));
    // The second node is held by the renderer and the container alone.
    EXPECT_EQ(container->getNode()->retainCount(), 2u);
    EXPECT_EQ(container->getRenderer()->getChildren()->count(), 1u);

    container->removeFromParentAndCleanup(true);
    EXPECT_EQ(takeLog(), (Log{"second ended"}));
}

TEST_F(NodeContainerTest, AContainerThatNeverJoinedATreeLetsItsNodeGo) {
    UINodeContainer* container = UINodeContainer::create();
    container->addNode(TrackedSquare::make("square", &log));
    frame();
    // The square ends along with the container, though no tree cleanup ever ran on it.
    container->release();
    EXPECT_EQ(takeLog(), (Log{"square ended"}));
}
