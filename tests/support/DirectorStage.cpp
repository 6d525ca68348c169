/*
 * A fixture base whose clock reads a file-local time that only advanceClock moves, so each frame
 * the director runs sees an exact step. SetUp pushes an autorelease pool and installs that clock
 * before starting the director; TearDown shows an empty scene, pops the pool and removes the clock
 * source.
 */
#include "tests/support/DirectorStage.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "tests/support/GLTestContext.h"

#include <cmath>
#include <cstdint>

namespace testsupport {

namespace {

constexpr engine2d::cc_timeval kStart{1000, 0};
engine2d::cc_timeval g_now = kStart;

void steppedClock(engine2d::cc_timeval& now) { now = g_now; }

}  // namespace

void DirectorStage::advanceClock(double seconds) {
    // Works in whole microseconds: from the start at 1000 s, one 1/60 s frame adds
    // llround(16666.7) = 16667, giving tv_sec 1000 and tv_usec 16667.
    const long long micros = static_cast<long long>(g_now.tv_sec) * 1000000 + g_now.tv_usec +
                             static_cast<long long>(std::llround(seconds * 1e6));
    g_now.tv_sec = static_cast<std::int32_t>(micros / 1000000);
    g_now.tv_usec = static_cast<std::int32_t>(micros % 1000000);
}

void DirectorStage::SetUp() {
    engine2d::CCPoolManager::sharedPoolManager()->push();
    g_now = kStart;  // frame times in float depend on the clock's value: every test sees the same
    engine2d::CCTime::setSource(steppedClock);
    director = engine2d::CCDirector::sharedDirector();
    setUpWindow();
    director->setDisplayStats(false);
    director->startAnimation();
}

void DirectorStage::TearDown() {
    show(engine2d::CCScene::create());
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    engine2d::CCTime::setSource(nullptr);
}

void DirectorStage::setUpWindow() {
    GLTestContext::shared();
    director->setWinSizeInPoints(engine2d::CCSize(480, 320));
    director->setGLDefaultValues();
}

void DirectorStage::frame(double seconds) {
    advanceClock(seconds);
    director->mainLoop();
}

void DirectorStage::show(engine2d::CCScene* scene) {
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    // Runs that frame at once, so the scene is already running when show returns.
    frame();
}

}  // namespace testsupport
