// Single interval actions: exact values at given times, stepping rules, blink and fades,
// reverses and copies. Sequences, repeats and spawns: ActionIntervalCompositeTest.cpp.
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCActionManager.h"
#include "engine/core/CCBezierBy.h"
#include "engine/core/CCBezierTo.h"
#include "engine/core/CCBlink.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCFadeIn.h"
#include "engine/core/CCFadeOut.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCMoveTo.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCScaleBy.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSkewBy.h"
#include "tests/engine/core/ActionProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <vector>

using namespace engine2d;
using ::testing::ElementsAre;
using testsupport::ActionLog;
using testsupport::RecordingAction;

namespace {

constexpr float kValueTolerance = 1e-4f;

using Values = std::vector<float>;
using Make = std::function<CCActionInterval*()>;
using Prepare = std::function<void(CCNodeRGBA*)>;
using Read = std::function<Values(CCNodeRGBA*)>;

Values position(CCNodeRGBA* n) { return {n->getPosition().x, n->getPosition().y}; }
Values rotation(CCNodeRGBA* n) { return {n->getRotationX(), n->getRotationY()}; }
Values scale(CCNodeRGBA* n) { return {n->getScaleX(), n->getScaleY()}; }
Values skew(CCNodeRGBA* n) { return {n->getSkewX(), n->getSkewY()}; }
Values opacity(CCNodeRGBA* n) { return {static_cast<float>(n->getOpacity())}; }
Values visibility(CCNodeRGBA* n) { return {n->isVisible() ? 1.0f : 0.0f}; }
// Everything an interval action may change.
Values wholeState(CCNodeRGBA* n) {
    Values v = position(n);
    for (const Values& part : {rotation(n), scale(n), skew(n), opacity(n)}) v.insert(v.end(), part.begin(), part.end());
    v.push_back(visibility(n)[0]);
    return v;
}

void expectValues(const Values& actual, const Values& expected, const std::string& where) {
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], kValueTolerance) << where << " [" << i << "]";
    }
}

const CCBezierConfig kArc{CCPoint(100, 0), CCPoint(0, 100), CCPoint(100, 100)};

class ActionIntervalTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (CCNode* node : entered_) {
            node->onExit();
            node->cleanup();
            node->release();
        }
        CCPoolManager::sharedPoolManager()->pop();
    }

    static CCNodeRGBA* node(const Prepare& prepare = {}) {
        CCNodeRGBA* n = CCNodeRGBA::create();
        if (prepare) prepare(n);
        return n;
    }
    // A node whose actions the action manager steps.
    CCNodeRGBA* runningNode(const Prepare& prepare = {}) {
        CCNodeRGBA* n = node(prepare);
        n->retain();
        n->onEnter();
        entered_.push_back(n);
        return n;
    }
    static void frame(float dt) { CCDirector::sharedDirector()->getActionManager()->update(dt); }

private:
    std::vector<CCNode*> entered_;
};

struct StepCase {
    const char* name;
    Make make;
    Prepare prepare;
    Read read;
    std::vector<float> steps;        // frame deltas; the first one is dropped
    std::vector<Values> afterSteps;  // read after each step
};

TEST_F(ActionIntervalTest, ActionsReachExactValuesAtGivenTimes) {
    const std::vector<StepCase> cases = {
        {"move by", [] { return CCMoveBy::create(2, CCPoint(100, -50)); },
         [](CCNodeRGBA* n) { n->setPosition(10, 10); }, position, {0.5f, 0.5f, 3.0f},
         {{10, 10}, {35, -2.5f}, {110, -40}}},
        {"move to", [] { return CCMoveTo::create(1, CCPoint(100, 100)); },
         [](CCNodeRGBA* n) { n->setPosition(20, 40); }, position, {0.1f, 0.5f, 0.5f},
         {{20, 40}, {60, 70}, {100, 100}}},
        {"rotate by one angle", [] { return CCRotateBy::create(2, 90); },
         [](CCNodeRGBA* n) { n->setRotation(10); }, rotation, {0, 1, 1}, {{10, 10}, {55, 55}, {100, 100}}},
        {"rotate by two angles", [] { return CCRotateBy::create(1, 30, -60); },
         [](CCNodeRGBA* n) { n->setRotationX(5); }, rotation, {0, 0.5f, 0.5f}, {{5, 0}, {20, -30}, {35, -60}}},
        {"scale to one factor", [] { return CCScaleTo::create(1, 3); }, {}, scale, {0, 0.5f, 0.5f},
         {{1, 1}, {2, 2}, {3, 3}}},
        {"scale to two factors", [] { return CCScaleTo::create(1, 2, 0.5f); },
         [](CCNodeRGBA* n) { n->setScaleY(2); }, scale, {0, 0.5f, 0.5f}, {{1, 2}, {1.5f, 1.25f}, {2, 0.5f}}},
        {"scale by one factor", [] { return CCScaleBy::create(1, 2); },
         [](CCNodeRGBA* n) { n->setScale(1.5f); }, scale, {0, 0.5f, 0.5f}, {{1.5f, 1.5f}, {2.25f, 2.25f}, {3, 3}}},
        {"scale by two factors", [] { return CCScaleBy::create(1, 2, 0.5f); },
         [](CCNodeRGBA* n) { n->setScaleY(2); }, scale, {0, 0.5f, 0.5f}, {{1, 2}, {1.5f, 1.5f}, {2, 1}}},
        // x folds by 180 (200 -> 20), y by 360 (200 stays).
        {"skew by folds the start skew", [] { return CCSkewBy::create(1, 30, 30); },
         [](CCNodeRGBA* n) {
             n->setSkewX(200);
             n->setSkewY(200);
         },
         skew, {0, 0.5f, 0.5f}, {{20, 200}, {35, 215}, {50, 230}}},
        {"skew by keeps the sign of a negative skew", [] { return CCSkewBy::create(1, 10, -10); },
         [](CCNodeRGBA* n) {
             n->setSkewX(-200);
             n->setSkewY(-400);
         },
         skew, {0, 1}, {{-20, -40}, {-10, -50}}},
        {"bezier by", [] { return CCBezierBy::create(1, kArc); }, {}, position, {0, 0.25f, 0.25f, 0.5f},
         {{0, 0}, {15.625f, 56.25f}, {50, 75}, {100, 0}}},
        {"bezier to", [] { return CCBezierTo::create(1, {CCPoint(110, 10), CCPoint(10, 110), CCPoint(110, 110)}); },
         [](CCNodeRGBA* n) { n->setPosition(10, 10); }, position, {0, 0.5f, 0.5f}, {{10, 10}, {60, 85}, {110, 10}}},
        {"fade in ignores the opacity before", [] { return CCFadeIn::create(1); },
         [](CCNodeRGBA* n) { n->setOpacity(100); }, opacity, {0, 0.5f, 0.5f}, {{0}, {127}, {255}}},
        {"fade out", [] { return CCFadeOut::create(1); }, {}, opacity, {0, 0.5f, 0.5f}, {{255}, {127}, {0}}},
        {"delay", [] { return CCDelayTime::create(1); }, [](CCNodeRGBA* n) { n->setPosition(3, 4); }, wholeState,
         {0, 1}, {{3, 4, 0, 0, 1, 1, 0, 0, 255, 1}, {3, 4, 0, 0, 1, 1, 0, 0, 255, 1}}},
    };
    for (const StepCase& c : cases) {
        CCNodeRGBA* n = node(c.prepare);
        CCActionInterval* action = c.make();
        action->startWithTarget(n);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            action->step(c.steps[i]);
            expectValues(c.read(n), c.afterSteps[i], std::string(c.name) + " step " + std::to_string(i));
        }
        EXPECT_TRUE(action->isDone()) << c.name;
        action->stop();
    }
}

TEST_F(ActionIntervalTest, ZeroDurationIsStoredAsEpsilonAndEndsAtTheSecondStep) {
    ActionLog log;
    RecordingAction* action = RecordingAction::create(0, &log, "a");
    EXPECT_EQ(action->getDuration(), FLT_EPSILON);
    action->startWithTarget(node());
    action->step(1.0f);
    EXPECT_FALSE(action->isDone());
    action->step(0.0f);  // even a zero step reaches the end: progress is clamped to 1
    action->step(0.5f);
    EXPECT_TRUE(action->isDone());
    EXPECT_THAT(log, ElementsAre("a.start", "a.update(0)", "a.update(0)", "a.update(1)"));
}

TEST_F(ActionIntervalTest, RestartingResetsTheFirstTick) {
    ActionLog log;
    RecordingAction* action = RecordingAction::create(1, &log, "a");
    CCNodeRGBA* n = node();
    action->startWithTarget(n);
    action->step(0);
    action->step(0.6f);
    action->startWithTarget(n);
    action->step(0.3f);
    EXPECT_FLOAT_EQ(action->getElapsed(), 0.0f);
    EXPECT_THAT(log, ElementsAre("a.start", "a.update(0)", "a.update(0.6)", "a.start", "a.update(0)"));
}

TEST_F(ActionIntervalTest, ManagerDropsTheFirstDeltaAndRemovesTheFinishedMove) {
    CCNodeRGBA* n = runningNode();
    CCMoveBy* move = CCMoveBy::create(1, CCPoint(100, 0));
    move->retain();
    const auto heldBefore = move->retainCount();
    n->runAction(move);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        frame(0.5f);
        xs.push_back(n->getPositionX());
    }
    EXPECT_THAT(xs, ElementsAre(0.0f, 50.0f, 100.0f));
    EXPECT_EQ(move->getTarget(), nullptr);  // stopped
    EXPECT_EQ(move->retainCount(), heldBefore);  // and dropped by the manager
    move->release();
}

TEST_F(ActionIntervalTest, MoveToAndAParallelMoveByAddUp) {
    CCNodeRGBA* n = runningNode();
    n->runAction(CCMoveTo::create(1, CCPoint(100, 100)));
    n->runAction(CCMoveBy::create(1, CCPoint(0, 50)));
    for (float dt : {0.0f, 0.25f, 0.25f, 0.5f}) frame(dt);
    expectValues(position(n), {100, 150}, "end");
}

TEST_F(ActionIntervalTest, BlinkHidesTheFirstHalfOfEachSlice) {
    struct Sample {
        float progress;
        bool visible;
    };
    const std::vector<Sample> samples = {{0, false},     {0.25f, false}, {0.3f, true},  {0.49f, true},
                                         {0.5f, false},  {0.75f, false}, {0.8f, true}};
    CCNodeRGBA* n = node();
    CCBlink* blink = CCBlink::create(1, 2);
    blink->startWithTarget(n);
    for (const Sample& s : samples) {
        blink->update(s.progress);
        EXPECT_EQ(n->isVisible(), s.visible) << s.progress;
    }
}

TEST_F(ActionIntervalTest, BlinkStopRestoresTheStartingVisibility) {
    for (bool startVisible : {true, false}) {
        CCNodeRGBA* n = node([&](CCNodeRGBA* m) { m->setVisible(startVisible); });
        CCBlink* blink = CCBlink::create(1, 2);
        blink->startWithTarget(n);
        blink->step(0);
        blink->step(0.3f);
        EXPECT_TRUE(n->isVisible());
        blink->step(0.2f);
        EXPECT_FALSE(n->isVisible());
        blink->step(0.5f);  // done: the final update changes nothing
        EXPECT_FALSE(n->isVisible());
        blink->stop();
        EXPECT_EQ(n->isVisible(), startVisible);
    }
}

TEST_F(ActionIntervalTest, BlinkRemovedWithoutStopLeavesTheVisibilityAsItWas) {
    CCNodeRGBA* n = runningNode();
    CCBlink* blink = CCBlink::create(1, 2);
    n->runAction(blink);
    frame(0);
    frame(0.1f);
    EXPECT_FALSE(n->isVisible());
    n->stopAction(blink);
    EXPECT_FALSE(n->isVisible());
}

TEST_F(ActionIntervalTest, FadeOnANodeWithoutColourChangesNothingAndEnds) {
    CCNode* plain = CCNode::create();
    plain->retain();
    plain->onEnter();
    CCFadeIn* fade = CCFadeIn::create(0.5f);
    fade->retain();
    const auto heldBefore = fade->retainCount();
    plain->runAction(fade);
    frame(0);
    frame(0.5f);
    EXPECT_EQ(fade->retainCount(), heldBefore);
    fade->release();
    plain->onExit();
    plain->release();
}

TEST_F(ActionIntervalTest, FadeSaturatesWhenAnEasePushesProgressOutOfRange) {
    CCNodeRGBA* n = node();
    CCFadeIn* in = CCFadeIn::create(1);
    CCFadeOut* out = CCFadeOut::create(1);
    in->startWithTarget(n);
    out->startWithTarget(n);
    const std::vector<std::pair<CCActionInterval*, std::pair<float, float>>> cases = {
        {in, {-0.1f, 0}}, {in, {1.1f, 255}}, {out, {-0.1f, 255}}, {out, {1.1f, 0}}};
    for (const auto& [action, sample] : cases) {
        action->update(sample.first);
        EXPECT_EQ(n->getOpacity(), sample.second) << sample.first;
    }
}

struct ReverseCase {
    const char* name;
    Make make;  // may start the action first, so its reverse sees the start values
    Prepare prepare;
    Read read;
    Values atQuarter;
    Values atEnd;
};

TEST_F(ActionIntervalTest, ReversesRunTheActionBackwards) {
    const std::vector<ReverseCase> cases = {
        {"move by", [] { return CCMoveBy::create(2, CCPoint(100, -50)); }, {}, position, {-25, 12.5f}, {-100, 50}},
        {"move to before any start", [] { return CCMoveTo::create(2, CCPoint(100, 100)); }, {}, position, {0, 0},
         {0, 0}},
        {"move to after a start",
         [] {
             CCMoveTo* to = CCMoveTo::create(2, CCPoint(100, 100));
             to->startWithTarget(node([](CCNodeRGBA* n) { n->setPosition(40, 0); }));
             return to;
         },
         {}, position, {-15, -25}, {-60, -100}},
        {"rotate by", [] { return CCRotateBy::create(2, 30, -60); }, {}, rotation, {-7.5f, 15}, {-30, 60}},
        {"skew by", [] { return CCSkewBy::create(2, 30, 10); }, {}, skew, {-7.5f, -2.5f}, {-30, -10}},
        {"scale by", [] { return CCScaleBy::create(2, 2, 4); }, {}, scale, {0.875f, 0.8125f}, {0.5f, 0.25f}},
        // Backwards along the arc: a quarter of the reverse is three quarters of the forward path.
        {"bezier by", [] { return CCBezierBy::create(2, kArc); }, [](CCNodeRGBA* n) { n->setPosition(100, 0); },
         position, {84.375f, 56.25f}, {0, 0}},
        {"bezier to after a start",
         [] {
             CCBezierTo* to = CCBezierTo::create(2, {CCPoint(110, 10), CCPoint(10, 110), CCPoint(110, 110)});
             to->startWithTarget(node([](CCNodeRGBA* n) { n->setPosition(10, 10); }));
             return to;
         },
         [](CCNodeRGBA* n) { n->setPosition(100, 0); }, position, {84.375f, 56.25f}, {0, 0}},
        {"fade in", [] { return CCFadeIn::create(2); }, {}, opacity, {191}, {0}},
        {"fade out", [] { return CCFadeOut::create(2); }, {}, opacity, {63}, {255}},
        {"blink", [] { return CCBlink::create(2, 1); }, {}, visibility, {0}, {1}},
        {"delay", [] { return CCDelayTime::create(2); }, {}, wholeState, {0, 0, 0, 0, 1, 1, 0, 0, 255, 1},
         {0, 0, 0, 0, 1, 1, 0, 0, 255, 1}},
    };
    for (const ReverseCase& c : cases) {
        CCActionInterval* reversed = c.make()->reverse();
        ASSERT_NE(reversed, nullptr) << c.name;
        EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f) << c.name;
        CCNodeRGBA* n = node(c.prepare);
        reversed->startWithTarget(n);
        reversed->step(0);
        reversed->step(0.5f);
        expectValues(c.read(n), c.atQuarter, std::string(c.name) + " at a quarter");
        reversed->step(1.5f);
        reversed->stop();
        expectValues(c.read(n), c.atEnd, std::string(c.name) + " at the end");
    }
}

TEST_F(ActionIntervalTest, AbsoluteScaleHasNoReverse) { EXPECT_EQ(CCScaleTo::create(1, 2)->reverse(), nullptr); }

TEST_F(ActionIntervalTest, CopiesAreUnstartedAndBehaveLikeTheOriginal) {
    const std::vector<std::pair<const char*, Make>> makers = {
        {"move by", [] { return CCMoveBy::create(2, CCPoint(100, -50)); }},
        {"move to", [] { return CCMoveTo::create(2, CCPoint(100, -50)); }},
        {"rotate by", [] { return CCRotateBy::create(2, 30, -60); }},
        {"skew by", [] { return CCSkewBy::create(2, 30, 10); }},
        {"scale to", [] { return CCScaleTo::create(2, 3, 0.5f); }},
        {"scale by", [] { return CCScaleBy::create(2, 3, 0.5f); }},
        {"bezier by", [] { return CCBezierBy::create(2, kArc); }},
        {"bezier to", [] { return CCBezierTo::create(2, kArc); }},
        {"blink", [] { return CCBlink::create(2, 3); }},
        {"fade in", [] { return CCFadeIn::create(2); }},
        {"fade out", [] { return CCFadeOut::create(2); }},
        {"delay", [] { return CCDelayTime::create(2); }},
    };
    const Prepare start = [](CCNodeRGBA* n) {
        n->setPosition(5, 7);
        n->setSkewX(10);
        n->setScale(2);
    };
    for (const auto& [name, make] : makers) {
        CCActionInterval* original = make();
        original->setTag(7);
        // A started original: its running state must not reach the copy.
        original->startWithTarget(node([](CCNodeRGBA* n) { n->setPosition(-300, 300); }));
        auto* copy = static_cast<CCActionInterval*>(original->copy());
        EXPECT_NE(copy, original) << name;
        EXPECT_EQ(copy->getTag(), 7) << name;
        EXPECT_EQ(copy->getTarget(), nullptr) << name;
        EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f) << name;
        CCNodeRGBA* a = node(start);
        CCNodeRGBA* b = node(start);
        original->startWithTarget(a);
        copy->startWithTarget(b);
        for (CCActionInterval* action : {original, copy}) {
            action->step(0);
            action->step(0.7f);
        }
        expectValues(wholeState(b), wholeState(a), name);
        copy->release();
    }
}

}  // namespace
