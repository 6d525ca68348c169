/*
 * Checks that the director passes its animation interval to an installed DisplayLinkHost each time
 * animation starts, and keeps the interval itself when no host is installed. RecordingHost logs
 * every interval it is given. The fixture saves the installed host and the director's interval,
 * then puts both back in TearDown so a swapped host does not leak into other tests.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/DisplayLinkHost.h"
#include "tests/support/DirectorStage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine2d;

namespace {

class RecordingHost final : public DisplayLinkHost {
public:
    void setAnimationInterval(double seconds) override { intervals.push_back(seconds); }

    std::vector<double> intervals;
};

class DisplayLinkHostTest : public testsupport::DirectorStage {
protected:
    void SetUp() override {
        DirectorStage::SetUp();
        savedInterval = director->getAnimationInterval();
    }
    void TearDown() override {
        DisplayLinkHost::install(savedHost);
        director->setAnimationInterval(savedInterval);
        DirectorStage::TearDown();
    }

    // Captured when the fixture is constructed, before any test installs its own host.
    DisplayLinkHost* savedHost = DisplayLinkHost::installed();
    double savedInterval = 0.0;
    RecordingHost host;
};

}  // namespace

TEST_F(DisplayLinkHostTest, EachAnimationStartTellsTheHostTheInterval) {
    DisplayLinkHost::install(&host);
    director->setAnimationInterval(0.25);
    director->stopAnimation();
    director->startAnimation();
    // The pair shows that both the set while running and the restart reached the host, and that
    // stopping added nothing.
    EXPECT_EQ(host.intervals, (std::vector<double>{0.25, 0.25}));

    director->stopAnimation();
    director->setAnimationInterval(0.5);  // stopped: only stored
    EXPECT_EQ(host.intervals.size(), 2u);
}

TEST_F(DisplayLinkHostTest, WithoutAHostTheDirectorKeepsItsInterval) {
    DisplayLinkHost::install(nullptr);
    director->setAnimationInterval(0.25);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    // The recorder was never installed here, so it must stay untouched.
    EXPECT_TRUE(host.intervals.empty());
}
