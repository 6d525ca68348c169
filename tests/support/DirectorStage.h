#pragma once

#include <gtest/gtest.h>

namespace engine2d {
class CCDirector;
class CCScene;
}  // namespace engine2d

namespace testsupport {

// A fixture base for tests that run scenes under the shared director frame by frame, on a clock
// that moves only when the test moves it: statistics off, the animation running, a fresh
// autorelease pool. Derived fixtures that override SetUp call this one first.
class DirectorStage : public ::testing::Test {
public:
    // Moves the stepped clock on; nodes may call it while drawing.
    static void advanceClock(double seconds);

protected:
    static constexpr double kFrameSeconds = 1.0 / 60;

    void SetUp() override;
    // Leaves an empty scene running, so no node of the test outlives it, then pops the pool and
    // gives the system clock back.
    void TearDown() override;

    // What the director draws into: the offscreen GL context as a 480 x 320 point window with the
    // GL defaults set. A fixture with its own GL view replaces it.
    virtual void setUpWindow();

    // Steps the clock by `seconds` and runs one main loop.
    void frame(double seconds = kFrameSeconds);
    // Makes the scene the running one at the next frame: the first with runWithScene, later ones
    // with replaceScene.
    void show(engine2d::CCScene* scene);

    engine2d::CCDirector* director = nullptr;
};

}  // namespace testsupport
