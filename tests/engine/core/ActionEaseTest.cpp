// Ease actions: the progress each family passes to its inner action, stepping, reverses, copies.
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCEaseElasticIn.h"
#include "engine/core/CCEaseElasticOut.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScaleTo.h"
#include "tests/engine/core/ActionProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>

using namespace engine2d;
using ::testing::ElementsAre;
using testsupport::ActionLog;
using testsupport::RecordingAction;

namespace {

// An absolute tolerance for the sample tables, whose values are given to seven decimals.
constexpr float kProgressTolerance = 1e-5f;

// Records the progress it is given.
class ProgressProbe : public CCActionInterval {
public:
    // The probe has a one-second duration and is autoreleased.
    static ProgressProbe* create() {
        auto* probe = new ProgressProbe();
        probe->initWithDuration(1);
        probe->autorelease();
        return probe;
    }
    void update(float progress) override { seen = progress; }
    // -100 marks that update has not yet been called; no expected progress in the tables is that
    // low.
    float seen = -100.0f;
};

class ActionEaseTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }

    ActionLog log;
    // A fresh node for each test; every ease runs on it unless the test makes a node of its own.
    CCNode* target = CCNode::create();
};

struct EaseFamily {
    const char* name;
    std::function<CCActionEase*(CCActionInterval*)> make;
    std::vector<std::pair<float, float>> samples;  // progress given -> progress passed on
};

TEST_F(ActionEaseTest, EachFamilyReshapesTheProgress) {
    // Elastic out mirrors elastic in: out at p equals one minus in at 1 - p. For example, default
    // in at 0.75 is 0.0883883, and out with period 0.3 at 0.25 is 0.9116117. The default period
    // therefore matches 0.3. All curves return exactly 0 and 1 at the ends.
    const std::vector<EaseFamily> families = {
        {"plain ease", [](CCActionInterval* inner) { return CCActionEase::create(inner); },
         {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}}},
        {"elastic in, default period", [](CCActionInterval* inner) { return CCEaseElasticIn::create(inner); },
         {{0, 0}, {0.1f, 0.0019531f}, {0.25f, -0.0055243f}, {0.5f, -0.015625f}, {0.75f, 0.0883883f},
          {0.9f, -0.25f}, {1, 1}}},
        {"elastic in, period 0.45", [](CCActionInterval* inner) { return CCEaseElasticIn::create(inner, 0.45f); },
         {{0, 0}, {0.25f, -0.0027621f}, {0.5f, 0.0239389f}, {0.75f, -0.1661158f}, {0.9f, 0.0868241f}, {1, 1}}},
        {"elastic out, period 0.3", [](CCActionInterval* inner) { return CCEaseElasticOut::create(inner, 0.3f); },
         {{0, 0}, {0.1f, 1.25f}, {0.25f, 0.9116117f}, {0.5f, 1.015625f}, {0.75f, 1.0055243f}, {0.9f, 0.9980469f},
          {1, 1}}},
        {"elastic out, period 0.45", [](CCActionInterval* inner) { return CCEaseElasticOut::create(inner, 0.45f); },
         {{0, 0}, {0.1f, 0.9131759f}, {0.25f, 1.1661158f}, {0.5f, 0.9760611f}, {1, 1}}},
    };
    for (const EaseFamily& family : families) {
        ProgressProbe* inner = ProgressProbe::create();
        CCActionEase* ease = family.make(inner);
        ASSERT_NE(ease, nullptr) << family.name;
        EXPECT_EQ(ease->getInnerAction(), inner) << family.name;
        ease->startWithTarget(target);
        for (const auto& [given, passed] : family.samples) {
            // update is called directly, without step, so each progress in the table reaches the
            // ease unchanged.
            ease->update(given);
            EXPECT_NEAR(inner->seen, passed, kProgressTolerance) << family.name << " at " << given;
        }
    }
}

TEST_F(ActionEaseTest, EaseStartsAndStopsItsInnerActionAndStepsOnItsOwnClock) {
    CCActionEase* ease = CCActionEase::create(RecordingAction::create(2, &log, "a"));
    EXPECT_FLOAT_EQ(ease->getDuration(), 2.0f);
    ease->startWithTarget(target);
    // The first step is taken as a starting tick and passes 0 despite its 0.5. The second brings
    // 0.5 of 2 seconds, which is 0.25, and the third overshoots and arrives as 1.
    ease->step(0.5f);
    ease->step(0.5f);
    ease->step(2.0f);
    EXPECT_TRUE(ease->isDone());
    // stop also stops the inner action and clears the ease's own target.
    ease->stop();
    EXPECT_EQ(ease->getTarget(), nullptr);
    // The inner action is driven through update only: its own clock never runs.
    EXPECT_THAT(log, ElementsAre("a.start", "a.update(0)", "a.update(0.25)", "a.update(1)", "a.stop"));
}

TEST_F(ActionEaseTest, ElasticEaseMovesPastBothEndsAndFinishesExactly) {
    CCEaseElasticIn* in = CCEaseElasticIn::create(CCMoveBy::create(1, CCPoint(100, 0)));
    CCEaseElasticOut* out = CCEaseElasticOut::create(CCMoveBy::create(1, CCPoint(100, 0)), 0.3f);
    CCNode* other = CCNode::create();
    in->startWithTarget(target);
    out->startWithTarget(other);
    float minX = 0, maxX = 0;
    // A first zero step absorbs the starting tick, so the twenty 0.05 steps that follow cover the
    // whole second.
    in->step(0);
    out->step(0);
    for (int i = 0; i < 20; ++i) {
        in->step(0.05f);
        out->step(0.05f);
        minX = std::min(minX, target->getPositionX());
        maxX = std::max(maxX, other->getPositionX());
    }
    EXPECT_LT(minX, 0.0f);     // the ease-in swings back behind the start
    EXPECT_GT(maxX, 100.0f);   // the ease-out overshoots the end
    // Exact equality holds because both curves pass exactly 1 on at the end, and 100 is exactly
    // representable.
    EXPECT_EQ(target->getPositionX(), 100.0f);
    EXPECT_EQ(other->getPositionX(), 100.0f);
}

TEST_F(ActionEaseTest, ReversesSwapTheElasticDirectionAndKeepThePeriod) {
    auto move = [] { return CCMoveBy::create(1, CCPoint(100, 0)); };
    // Reversing an elastic in gives an elastic out around the reversed inner move with the same
    // period, and the reverse of an elastic out is an elastic in.
    auto* inReversed = dynamic_cast<CCEaseElasticOut*>(CCEaseElasticIn::create(move(), 0.45f)->reverse());
    ASSERT_NE(inReversed, nullptr);
    EXPECT_FLOAT_EQ(inReversed->getPeriod(), 0.45f);
    auto* outReversed = dynamic_cast<CCEaseElasticIn*>(CCEaseElasticOut::create(move(), 0.4f)->reverse());
    ASSERT_NE(outReversed, nullptr);
    EXPECT_FLOAT_EQ(outReversed->getPeriod(), 0.4f);
    CCActionInterval* plainReversed = CCActionEase::create(move())->reverse();
    ASSERT_NE(plainReversed, nullptr);

    for (CCActionInterval* reversed : {static_cast<CCActionInterval*>(inReversed),
                                       static_cast<CCActionInterval*>(outReversed), plainReversed}) {
        target->setPosition(0, 0);
        reversed->startWithTarget(target);
        reversed->step(0);
        // Stepping 0 then 1 runs the whole reversed move, which ends at exactly -100 whatever the
        // curve.
        reversed->step(1);
        EXPECT_EQ(target->getPositionX(), -100.0f);  // the inner move is reversed
    }
    // An inner action without a reverse leaves the ease without one.
    EXPECT_EQ(CCEaseElasticIn::create(CCScaleTo::create(1, 2))->reverse(), nullptr);
}

TEST_F(ActionEaseTest, CreateWithoutAnInnerActionFails) {
    EXPECT_EQ(CCActionEase::create(nullptr), nullptr);
    EXPECT_EQ(CCEaseElasticIn::create(nullptr), nullptr);
    EXPECT_EQ(CCEaseElasticOut::create(nullptr, 0.3f), nullptr);
}

TEST_F(ActionEaseTest, CopiesCopyTheInnerActionAndThePeriod) {
    ProgressProbe* inner = ProgressProbe::create();
    // The three eases share one inner probe, so each copy must make its own inner action instead
    // of sharing it.
    const std::vector<CCActionEase*> eases = {CCActionEase::create(inner), CCEaseElasticIn::create(inner, 0.45f),
                                              CCEaseElasticOut::create(inner, 0.4f)};
    for (CCActionEase* original : eases) {
        original->setTag(9);
        // copy returns an object owned by the test, released at the end of each pass.
        auto* copy = static_cast<CCActionEase*>(original->copy());
        // typeid on the dereferenced pointers compares dynamic types, so each copy must be of the
        // exact subclass.
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(copy->getTag(), 9);
        EXPECT_NE(copy->getInnerAction(), inner);
        EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration());
        if (auto* elastic = dynamic_cast<CCEaseElastic*>(original)) {
            EXPECT_FLOAT_EQ(static_cast<CCEaseElastic*>(copy)->getPeriod(), elastic->getPeriod());
        }
        copy->release();
    }
}

}  // namespace
