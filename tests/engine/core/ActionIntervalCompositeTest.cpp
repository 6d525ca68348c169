// Sequences, repeats, repeat-forever and spawns: how they split progress among their actions,
// their quirks with instant actions, reverses and copies.
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCActionManager.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCRepeat.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCSequence.h"
#include "engine/core/CCSpawn.h"
#include "engine/core/ExtraAction.h"
#include "tests/engine/core/ActionProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

using namespace engine2d;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::ActionLog;
using testsupport::RecordingAction;
using testsupport::RecordingInstant;

namespace {

class CompositeActionTest : public ::testing::Test {
protected:
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }

    RecordingAction* timed(const char* name, float duration = 1) {
        return RecordingAction::create(duration, &log, name);
    }
    RecordingInstant* instant(const char* name) { return RecordingInstant::create(&log, name); }
    ActionLog take() { return std::exchange(log, {}); }

    CCNode* target = CCNode::create();
    ActionLog log;
};

// --- Sequence ---

TEST_F(CompositeActionTest, SequenceSplitsProgressBetweenItsActions) {
    CCSequence* seq = CCSequence::createWithTwoActions(timed("a"), timed("b"));
    EXPECT_FLOAT_EQ(seq->getDuration(), 2.0f);
    seq->startWithTarget(target);
    EXPECT_THAT(take(), IsEmpty());  // children start when progress reaches them
    seq->update(0.25f);
    EXPECT_THAT(take(), ElementsAre("a.start", "a.update(0.5)"));
    seq->update(0.75f);
    EXPECT_THAT(take(), ElementsAre("a.update(1)", "a.stop", "b.start", "b.update(0.5)"));
    seq->update(1.0f);
    seq->stop();
    EXPECT_THAT(take(), ElementsAre("b.update(1)", "b.stop"));
}

TEST_F(CompositeActionTest, SequenceRunsBackIntoItsFirstAction) {
    CCSequence* seq = CCSequence::createWithTwoActions(timed("a"), timed("b", 3));
    seq->startWithTarget(target);
    seq->update(0.5f);  // skips the first action: it runs whole at once
    EXPECT_THAT(take(), ElementsAre("a.start", "a.update(1)", "a.stop", "b.start", "b.update(0.3333)"));
    seq->update(0.125f);
    EXPECT_THAT(take(), ElementsAre("b.update(0)", "b.stop", "a.start", "a.update(0.5)"));
}

TEST_F(CompositeActionTest, SequenceRunsALeadingInstantAtItsFirstStep) {
    CCSequence* seq = CCSequence::createWithTwoActions(instant("call"), timed("move"));
    seq->startWithTarget(target);
    seq->step(0.3f);
    EXPECT_THAT(take(), ElementsAre("call.start", "call.run", "call.stop", "move.start", "move.update(0)"));
    seq->step(0.5f);
    EXPECT_THAT(take(), ElementsAre("move.update(0.5)"));
}

TEST_F(CompositeActionTest, SequenceOfTwoInstantsRunsEachOnceAndEndsAtTheSecondStep) {
    CCSequence* seq = CCSequence::createWithTwoActions(instant("i"), instant("j"));
    seq->startWithTarget(target);
    seq->step(0.1f);
    EXPECT_THAT(take(), ElementsAre("i.start", "i.run", "i.stop", "j.start", "j.run"));
    EXPECT_FALSE(seq->isDone());
    seq->step(0.1f);  // the second instant is done: not run again
    EXPECT_TRUE(seq->isDone());
    seq->stop();
    EXPECT_THAT(take(), ElementsAre("j.stop"));
}

TEST_F(CompositeActionTest, SequenceCreateFoldsFromTheLeftAndPadsASingleAction) {
    RecordingAction* a = timed("a");
    RecordingAction* b = timed("b");
    RecordingAction* c = timed("c", 2);
    EXPECT_EQ(CCSequence::create(nullptr), nullptr);

    CCSequence* single = CCSequence::create(a, nullptr);
    EXPECT_EQ(single->getAction(0), a);
    EXPECT_NE(dynamic_cast<ExtraAction*>(single->getAction(1)), nullptr);
    EXPECT_FLOAT_EQ(single->getDuration(), 1.0f);

    CCSequence* chain = CCSequence::create(a, b, c, nullptr);
    auto* inner = dynamic_cast<CCSequence*>(chain->getAction(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getAction(0), a);
    EXPECT_EQ(inner->getAction(1), b);
    EXPECT_EQ(chain->getAction(1), c);
    EXPECT_FLOAT_EQ(chain->getDuration(), 4.0f);
}

TEST_F(CompositeActionTest, SequenceOfOneActionEndsWithIt) {
    CCSequence* seq = CCSequence::create(timed("a"), nullptr);
    seq->startWithTarget(target);
    seq->step(0);
    seq->step(0.5f);
    seq->step(0.5f);
    EXPECT_TRUE(seq->isDone());
    seq->stop();
    EXPECT_THAT(take(), ElementsAre("a.start", "a.update(0)", "a.update(0.5)", "a.update(1)", "a.stop"));
}

TEST_F(CompositeActionTest, SequenceReverseSwapsAndReversesItsActions) {
    CCSequence* reversed = CCSequence::createWithTwoActions(timed("a"), timed("b", 3))->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 4.0f);
    reversed->startWithTarget(target);
    reversed->update(0.5f);
    reversed->update(1.0f);
    EXPECT_THAT(take(), ElementsAre("b#rev.start", "b#rev.update(0.6667)", "b#rev.update(1)", "b#rev.stop",
                                    "a#rev.start", "a#rev.update(1)"));
}

TEST_F(CompositeActionTest, ContainersOfAnActionWithoutReverseHaveNone) {
    // Absolute scales cannot be played backwards; the containers say so instead of crashing.
    auto scale = [] { return CCScaleTo::create(1, 2); };
    EXPECT_EQ(CCSequence::createWithTwoActions(timed("a"), scale())->reverse(), nullptr);
    EXPECT_EQ(CCSpawn::createWithTwoActions(scale(), timed("a"))->reverse(), nullptr);
    EXPECT_EQ(CCRepeat::create(scale(), 2)->reverse(), nullptr);
    EXPECT_EQ(CCRepeatForever::create(scale())->reverse(), nullptr);
}

TEST_F(CompositeActionTest, CopiesCopyTheActionsTheyHold) {
    RecordingAction* a = timed("a");
    RecordingAction* b = timed("b", 2);
    const std::vector<CCActionInterval*> originals = {CCSequence::createWithTwoActions(a, b),
                                                      CCSpawn::createWithTwoActions(a, b), CCRepeat::create(a, 3),
                                                      CCRepeatForever::create(a)};
    for (CCActionInterval* original : originals) {
        auto* copy = static_cast<CCActionInterval*>(original->copy());
        EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration());
        copy->startWithTarget(target);
        copy->step(0);
        copy->release();
    }
    // Only the copies of a and b ran.
    for (const std::string& entry : take()) EXPECT_NE(entry.find("#copy"), std::string::npos) << entry;
}

// --- Repeat ---

TEST_F(CompositeActionTest, RepeatRestartsItsActionAtEachBoundary) {
    CCRepeat* repeat = CCRepeat::create(timed("a"), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f);
    repeat->startWithTarget(target);
    EXPECT_THAT(take(), ElementsAre("a.start"));
    repeat->update(0.2f);
    EXPECT_THAT(take(), ElementsAre("a.update(0.6)"));
    // Crossing a boundary: the first frame after it passes the unscaled remainder 0.5 - 1/3.
    repeat->update(0.5f);
    EXPECT_THAT(take(), ElementsAre("a.update(1)", "a.stop", "a.start", "a.update(0.1667)"));
    repeat->update(0.6f);
    EXPECT_THAT(take(), ElementsAre("a.update(0.8)"));
    EXPECT_FALSE(repeat->isDone());
    repeat->update(1.0f);
    EXPECT_THAT(take(), ElementsAre("a.update(1)", "a.stop", "a.start", "a.update(1)", "a.stop"));
    EXPECT_TRUE(repeat->isDone());
}

TEST_F(CompositeActionTest, RepeatOfAnInstantRunsItOneTimeFewer) {
    CCRepeat* repeat = CCRepeat::create(instant("i"), 3);
    EXPECT_EQ(repeat->getTimes(), 2u);
    repeat->startWithTarget(target);
    repeat->step(0.1f);
    EXPECT_THAT(take(), ElementsAre("i.start"));  // starting does not run it
    repeat->step(0.1f);
    EXPECT_THAT(take(), ElementsAre("i.run", "i.stop", "i.start", "i.run", "i.stop", "i.start"));
    EXPECT_TRUE(repeat->isDone());
}

TEST_F(CompositeActionTest, RepeatOfAnInstantZeroOrOneTimesNeverRunsIt) {
    for (unsigned int times : {0u, 1u}) {
        CCRepeat* repeat = CCRepeat::create(instant("i"), times);
        EXPECT_EQ(repeat->getTimes(), 0u) << times;
        repeat->startWithTarget(target);
        repeat->step(0);
        EXPECT_TRUE(repeat->isDone()) << times;
        repeat->update(1.0f);
        repeat->stop();
        EXPECT_THAT(take(), ElementsAre("i.start", "i.stop")) << times;
    }
}

TEST_F(CompositeActionTest, RepeatReverseAndCopyKeepTheCount) {
    CCRepeat* timedRepeat = CCRepeat::create(timed("a"), 3);
    EXPECT_EQ(timedRepeat->reverse()->getTimes(), 3u);
    CCRepeat* instantRepeat = CCRepeat::create(instant("i"), 3);
    // The reverse passes on the reduced count, which its creation reduces again.
    EXPECT_EQ(instantRepeat->reverse()->getTimes(), 1u);
    // A copy runs the instant as often as the original.
    auto* copy = static_cast<CCRepeat*>(instantRepeat->copy());
    EXPECT_EQ(copy->getTimes(), 2u);
    copy->release();
}

// --- Repeat forever ---

TEST_F(CompositeActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
    CCRepeatForever* forever = CCRepeatForever::create(timed("a"));
    EXPECT_EQ(forever->getDuration(), 0.0f);
    forever->startWithTarget(target);
    forever->step(0.7f);
    forever->step(0.7f);
    forever->step(0.7f);
    EXPECT_THAT(take(), ElementsAre("a.start", "a.update(0)", "a.update(0.7)", "a.update(1)", "a.start",
                                    "a.update(0)", "a.update(0.4)"));
    EXPECT_FALSE(forever->isDone());
    forever->stop();  // the inner action is not stopped
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(CompositeActionTest, RepeatForeverRunsUntilRemoved) {
    CCNode* node = CCNode::create();
    node->onEnter();
    CCRepeatForever* forever = CCRepeatForever::create(CCMoveBy::create(1, CCPoint(10, 0)));
    node->runAction(forever);
    CCActionManager* manager = CCDirector::sharedDirector()->getActionManager();
    std::vector<float> xs;
    for (float dt : {0.0f, 0.5f, 1.0f, 10.0f}) {
        manager->update(dt);
        xs.push_back(node->getPositionX());
    }
    // At 1.5 s the move finishes (10), restarts there and goes on by the 0.5 s overshoot.
    // A long frame finishes one run and carries the rest over once.
    EXPECT_THAT(xs, ElementsAre(0.0f, 5.0f, 15.0f, 30.0f));
    EXPECT_EQ(forever->getTarget(), node);
    node->stopAction(forever);
    node->onExit();
}

TEST_F(CompositeActionTest, RepeatForeverReverseRepeatsTheReversedAction) {
    CCRepeatForever* reversed = CCRepeatForever::create(CCMoveBy::create(1, CCPoint(10, 0)))->reverse();
    ASSERT_NE(reversed, nullptr);
    reversed->startWithTarget(target);
    reversed->step(0);
    reversed->step(0.5f);
    EXPECT_FLOAT_EQ(target->getPositionX(), -5.0f);
}

// --- Spawn ---

TEST_F(CompositeActionTest, SpawnPadsTheShorterActionWithADelay) {
    RecordingAction* a = timed("a");
    RecordingAction* b = timed("b", 2);
    CCSpawn* spawn = CCSpawn::createWithTwoActions(a, b);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2.0f);
    EXPECT_NE(dynamic_cast<CCSequence*>(spawn->getAction(0)), nullptr);
    EXPECT_EQ(spawn->getAction(1), b);
    spawn->startWithTarget(target);
    spawn->update(0.5f);  // the shorter action is exactly finished
    spawn->update(0.75f);
    spawn->stop();
    EXPECT_THAT(take(), ElementsAre("b.start", "a.start", "a.update(1)", "a.stop", "b.update(0.5)", "b.update(0.75)",
                                    "b.stop"));
}

TEST_F(CompositeActionTest, SpawnCreateFoldsAndPadsASingleAction) {
    RecordingAction* a = timed("a");
    RecordingAction* b = timed("b");
    EXPECT_EQ(CCSpawn::create(nullptr), nullptr);
    CCSpawn* single = CCSpawn::create(a, nullptr);
    // The empty action takes no time: it is the one padded with a delay.
    EXPECT_EQ(single->getAction(0), a);
    auto* padded = dynamic_cast<CCSequence*>(single->getAction(1));
    ASSERT_NE(padded, nullptr);
    EXPECT_NE(dynamic_cast<ExtraAction*>(padded->getAction(0)), nullptr);
    EXPECT_FLOAT_EQ(single->getDuration(), 1.0f);
    CCSpawn* pair = CCSpawn::create(a, b, nullptr);
    EXPECT_EQ(pair->getAction(0), a);  // equal durations: no padding
    EXPECT_EQ(pair->getAction(1), b);
    CCSpawn* three = CCSpawn::create(a, b, timed("c", 3), nullptr);
    EXPECT_FLOAT_EQ(three->getDuration(), 3.0f);
}

TEST_F(CompositeActionTest, SpawnReverseReversesThePaddedActions) {
    CCSpawn* reversed = CCSpawn::createWithTwoActions(timed("a"), timed("b", 2))->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    reversed->startWithTarget(target);
    reversed->update(0.25f);
    reversed->update(0.75f);
    // The padding delay now comes first.
    EXPECT_THAT(take(), ElementsAre("b#rev.start", "b#rev.update(0.25)", "a#rev.start", "a#rev.update(0.5)",
                                    "b#rev.update(0.75)"));
}

TEST_F(CompositeActionTest, SpawnMovesAndTurnsTogether) {
    CCSpawn* spawn = CCSpawn::createWithTwoActions(CCMoveBy::create(1, CCPoint(100, 0)), CCRotateBy::create(2, 90));
    spawn->startWithTarget(target);
    spawn->step(0);
    spawn->step(1);
    EXPECT_FLOAT_EQ(target->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(target->getRotation(), 45.0f);
    spawn->step(1);
    EXPECT_FLOAT_EQ(target->getRotation(), 90.0f);
    EXPECT_TRUE(spawn->isDone());
}

}  // namespace
