/*
 * Tests for CCAction defaults and copying, and for how CCActionManager starts, steps, stops and
 * frees actions and their targets. The probe node and probe action append entries to a shared
 * string log when they start, step, stop and are destroyed, so each test checks both the order of
 * calls and the moment each object is freed by comparing log sequences. The fixture owns the
 * manager and a list of objects it releases in TearDown. The `run` helper leaves the manager as
 * the only holder of an action. Many tests change the manager from inside a step, a stop or a
 * destructor, and check that the frame still runs in order.
 */
#include "engine/core/CCActionManager.h"
#include "engine/core/CCFiniteTimeAction.h"
#include "engine/core/CCNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;

namespace {

using Log = std::vector<std::string>;

// A node that logs its destruction ("~name").
class ProbeNode : public CCNode {
public:
    // The log is not owned and must outlive the node, because the destructor writes to it.
    ProbeNode(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~ProbeNode() override {
        m_log->push_back("~" + m_name);
        // The hook runs after the destruction entry is logged, so a test can act on the manager at
        // the exact point where the node is freed.
        if (onDestroy) onDestroy();
    }

    std::function<void()> onDestroy;

private:
    Log* m_log;
    std::string m_name;
};

// An action that is done after `steps` steps and logs start, step, stop and destruction;
// hooks let a test act from inside a step or a stop.
class ProbeAction : public CCFiniteTimeAction {
public:
    // `steps` is the number of step calls before isDone turns true; a count of zero or less is
    // done before any step.
    ProbeAction(Log* log, std::string name, int steps) : m_log(log), m_name(std::move(name)), m_steps(steps) {}
    ~ProbeAction() override { m_log->push_back("~" + m_name); }

    CCObject* copyWithZone(CCZone* zone) override {
        // If the zone already carries an object, it is filled in place. Otherwise a new probe is
        // made that shares the log and step count and is named with a trailing apostrophe, so its
        // destruction shows as "~a'" in the log.
        ProbeAction* copy = zone && zone->m_pCopyObject ? static_cast<ProbeAction*>(zone->m_pCopyObject)
                                                        : new ProbeAction(m_log, m_name + "'", m_steps);
        // The copy is wrapped in its own zone so the base class copies its fields into this object
        // instead of allocating another one.
        CCZone own(copy);
        CCFiniteTimeAction::copyWithZone(&own);
        return copy;
    }

    void startWithTarget(CCNode* target) override {
        CCFiniteTimeAction::startWithTarget(target);
        // The count is reset on every start, so an action that is removed and added again counts
        // its steps from zero.
        m_done = 0;
        m_log->push_back(m_name + ".start");
    }
    void step(float dt) override {
        ++m_done;
        lastDt = dt;
        m_log->push_back(m_name + ".step");
        // The hook runs after the step is logged, so in the expected logs a hook's own entries
        // always follow "name.step".
        if (onStep) onStep();
    }
    bool isDone() override { return m_done >= m_steps; }
    void stop() override {
        m_log->push_back(m_name + ".stop");
        // The base stop clears the target before onStop runs, so a hook sees the action already
        // detached.
        CCFiniteTimeAction::stop();
        if (onStop) onStop();
    }

    std::function<void()> onStep, onStop;
    // Holds the dt of the most recent step, so tests can check that the manager passes the frame
    // time through unchanged.
    float lastDt = 0.0f;

private:
    Log* m_log;
    std::string m_name;
    int m_steps;
    int m_done = 0;
};

class ActionManagerTest : public ::testing::Test {
protected:
    // The manager is released before the owned objects. That way, any action or node the manager
    // still holds is still retained by the fixture when the manager lets go of it.
    void TearDown() override {
        manager->release();
        for (CCObject* object : owned) object->release();
    }

    // Held by the test until the end.
    ProbeNode* node(const std::string& name) { return own(new ProbeNode(&log, name)); }
    // Objects from node() and action() stay alive until TearDown, so a test can read their retain
    // counts after the manager has dropped them.
    ProbeAction* action(const std::string& name, int steps = 1) { return own(new ProbeAction(&log, name, steps)); }
    // Held only by whoever retains them.
    ProbeNode* loneNode(const std::string& name) { return new ProbeNode(&log, name); }
    ProbeAction* loneAction(const std::string& name, int steps = 1) { return new ProbeAction(&log, name, steps); }

    // Runs an action that nobody else holds.
    ProbeAction* run(const std::string& name, CCNode* target, int steps = 1, bool paused = false) {
        ProbeAction* a = loneAction(name, steps);
        // addAction starts the action at once, which is why "name.start" appears in the log before
        // any update.
        manager->addAction(a, target, paused);
        // After this release only the manager holds the action, so it is destroyed as soon as the
        // manager drops it. The returned pointer is valid only while the action is still in the
        // manager.
        a->release();
        return a;
    }

    // Returns the log collected so far and leaves it empty, so each check covers only the entries
    // added since the last call.
    Log takeLog() { return std::exchange(log, {}); }

    template <class T>
    T* own(T* object) {
        owned.push_back(object);
        return object;
    }

    // A test that destroys this manager must put a new one here, because TearDown releases it.
    CCActionManager* manager = new CCActionManager();
    std::vector<CCObject*> owned;
    Log log;
};

}  // namespace

// A plain CCAction starts with tag -1 and is already done. Stop clears the target but keeps the
// original target.
TEST(Action, StartStopAndDefaults) {
    auto* action = new CCAction();
    CCNode* target = new CCNode();
    EXPECT_EQ(action->getTag(), -1);
    EXPECT_TRUE(action->isDone());
    action->startWithTarget(target);
    EXPECT_EQ(action->getTarget(), target);
    EXPECT_EQ(action->getOriginalTarget(), target);
    action->stop();
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(action->getOriginalTarget(), target);
    target->release();
    action->release();
}

// A plain CCAction is copied into a different object that carries over its tag.
TEST(Action, PlainActionCopiesItsTag) {
    auto* action = new CCAction();
    action->setTag(3);
    auto* copy = static_cast<CCAction*>(action->copy());
    EXPECT_NE(copy, action);
    EXPECT_EQ(copy->getTag(), 3);
    copy->release();
    action->release();
}

TEST(Action, CopyIsANewUnstartedActionWithTheTag) {
    Log log;
    auto* original = new ProbeAction(&log, "a", 3);
    original->setTag(7);
    original->setDuration(2.5f);
    CCNode* target = new CCNode();
    original->startWithTarget(target);

    // The copy is made while the original is running, yet it comes back unstarted and carries only
    // the tag.
    auto* copy = static_cast<ProbeAction*>(original->copy());
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getDuration(), 0.0f);  // the duration is the interval actions' to copy
    EXPECT_EQ(copy->getTarget(), nullptr);
    EXPECT_EQ(copy->getOriginalTarget(), nullptr);
    // The copy comes back with one reference and is not autoreleased, so the caller owns it and
    // must release it.
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->autoreleaseCount(), 0u);
    copy->release();
    original->release();
    target->release();
    // Only the original logs a start. Each action logs its destruction on its last release, the
    // copy first.
    EXPECT_EQ(log, (Log{"a.start", "~a'", "~a"}));
}

TEST(Action, FiniteTimeActionHasNoReverseByDefault) {
    Log log;
    auto* action = new ProbeAction(&log, "a", 1);
    EXPECT_EQ(action->reverse(), nullptr);
    action->release();
}

TEST_F(ActionManagerTest, ActionIsStartedAtOnceButNotSteppedWhilePaused) {
    ProbeNode* target = node("n");
    run("a", target, 1, true);
    EXPECT_EQ(takeLog(), (Log{"a.start"}));
    // While the target is paused, an update calls neither step nor stop.
    manager->update(0.1f);
    EXPECT_TRUE(log.empty());
    manager->resumeTarget(target);
    manager->update(0.25f);
    // A one-step action is stepped, stopped and freed, all within the same update.
    EXPECT_EQ(takeLog(), (Log{"a.step", "a.stop", "~a"}));
}

TEST_F(ActionManagerTest, StepReceivesTheFrameTimeUntilDoneThenStopsAndDrops) {
    ProbeNode* target = node("n");
    ProbeAction* a = action("a", 2);
    manager->addAction(a, target, false);
    // Each count of 2 is the fixture's reference plus the manager's reference, which it holds
    // while the action is scheduled.
    EXPECT_EQ(target->retainCount(), 2u);
    EXPECT_EQ(a->retainCount(), 2u);
    manager->update(0.25f);
    EXPECT_EQ(a->lastDt, 0.25f);
    manager->update(0.5f);
    EXPECT_EQ(a->lastDt, 0.5f);
    // With steps = 2, the second update logs the second step and the stop. The third update finds
    // nothing to run.
    manager->update(0.5f);
    EXPECT_EQ(log, (Log{"a.start", "a.step", "a.step", "a.stop"}));
    EXPECT_EQ(a->getTarget(), nullptr);
    EXPECT_EQ(a->retainCount(), 1u);
    // Once the action finishes, the manager releases both the action and the node, which leaves
    // only the fixture's references.
    EXPECT_EQ(target->retainCount(), 1u);
}

TEST_F(ActionManagerTest, TwoActionsFinishingInTheSameFrameAreBothStoppedAndRemoved) {
    ProbeNode* target = node("n");
    run("a", target);
    run("b", target);
    run("c", target, 2);
    takeLog();
    manager->update(0.1f);
    // Actions on one target are stepped in the order they were added. Each action that finishes is
    // stopped and freed in its own turn, before the next action steps.
    EXPECT_EQ(takeLog(), (Log{"a.step", "a.stop", "~a", "b.step", "b.stop", "~b", "c.step"}));
    manager->update(0.1f);
    EXPECT_EQ(takeLog(), (Log{"c.step", "c.stop", "~c"}));
}

TEST_F(ActionManagerTest, TargetsAreSteppedInTheOrderTheyFirstGotAnAction) {
    ProbeNode* second = node("second");
    ProbeNode* first = node("first");
    run("f1", first);
    run("s1", second);
    run("f2", first);
    takeLog();
    manager->update(0.1f);
    // f2 was added after s1, yet it runs with its target "first", which got an action before
    // "second" did. Node creation order plays no part.
    EXPECT_EQ(takeLog(), (Log{"f1.step", "f1.stop", "~f1", "f2.step", "f2.stop", "~f2", "s1.step", "s1.stop", "~s1"}));
}

TEST_F(ActionManagerTest, StopAllActionsFromInsideAStepKeepsTheRunningActionUntilItReturns) {
    ProbeNode* target = loneNode("n");
    run("a", target, 5);
    ProbeAction* b = run("b", target, 5);
    run("c", target, 5);
    // The hook runs during b's step, after a has already stepped in this frame.
    b->onStep = [&] {
        manager->removeAllActionsFromTarget(target);
        log.push_back("b.step returns");
    };
    // The release drops the test's reference, so the node's lifetime now rests on its entry in the
    // manager.
    target->release();  // only the manager's entry holds the node now
    takeLog();
    manager->update(0.1f);
    // The others go at once, the running one after its step, the node after its turn; no stops.
    EXPECT_EQ(log, (Log{"a.step", "b.step", "~c", "~a", "b.step returns", "~b", "~n"}));
}

TEST_F(ActionManagerTest, ActionRemovingItselfFromItsStepDoesNotSkipTheNextAction) {
    ProbeNode* target = node("n");
    ProbeAction* a = run("a", target, 5);
    run("b", target, 5);
    // The action removes itself while the manager is still inside its step.
    a->onStep = [&] {
        manager->removeAction(a);
        log.push_back("a.step returns");
    };
    takeLog();
    manager->update(0.1f);
    // a is freed only after its step returns, and b is still stepped in the same frame.
    EXPECT_EQ(takeLog(), (Log{"a.step", "a.step returns", "~a", "b.step"}));
    manager->update(0.1f);
    EXPECT_EQ(takeLog(), (Log{"b.step"}));
}

TEST_F(ActionManagerTest, ActionAddedFromAStepIsSteppedInTheSameFrame) {
    ProbeNode* target = node("n");
    ProbeNode* other = node("other");
    ProbeAction* a = run("a", target, 5);
    // The hook adds one action to the target being stepped and one to a new target, then clears
    // itself so that later steps add nothing.
    a->onStep = [&] {
        run("added", target, 5);
        run("elsewhere", other, 5);
        a->onStep = nullptr;
    };
    takeLog();
    manager->update(0.1f);
    // Both added actions start inside the hook and are stepped later in the same frame, after a.
    EXPECT_EQ(takeLog(), (Log{"a.step", "added.start", "elsewhere.start", "added.step", "elsewhere.step"}));
}

TEST_F(ActionManagerTest, EntryEmptiedDuringItsTurnIsReusedWhenActionsAreAdded) {
    ProbeNode* target = loneNode("n");
    ProbeAction* a = run("a", target, 5);
    // While stepping its target's only action, the hook removes that action and adds another one
    // to the same target.
    a->onStep = [&] {
        manager->removeAction(a);
        run("b", target, 5);
    };
    target->release();
    takeLog();
    manager->update(0.1f);
    // b is started inside a's step, a is freed after its step returns, and b is stepped in the
    // same frame.
    EXPECT_EQ(takeLog(), (Log{"a.step", "b.start", "~a", "b.step"}));
    // A count of 1 shows the target is held once by its single entry, even though the entry was
    // emptied and filled again.
    EXPECT_EQ(target->retainCount(), 1u);
    manager->removeAllActionsFromTarget(target);
    // Removing the last action releases the entry's hold, and the node goes with it.
    EXPECT_EQ(takeLog(), (Log{"~b", "~n"}));
}

TEST_F(ActionManagerTest, PauseTargetWithoutActionsDoesNotAffectLaterActions) {
    ProbeNode* target = node("n");
    // Pausing a target that has no entry does not pause the actions added to it later.
    manager->pauseTarget(target);
    run("a", target, 1, false);
    manager->update(0.1f);
    EXPECT_EQ(log, (Log{"a.start", "a.step", "a.stop", "~a"}));
}

TEST_F(ActionManagerTest, ExistingEntryKeepsItsPausedFlag) {
    ProbeNode* target = node("n");
    run("a", target, 5, true);
    // The paused flag is set only when the entry is created; adding with paused = false does not
    // resume the entry.
    run("b", target, 5, false);
    takeLog();
    manager->update(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionManagerTest, RemovingWhatIsNotRunningDoesNothing) {
    ProbeNode* target = node("n");
    ProbeNode* stranger = node("stranger");
    ProbeAction* running = action("running", 5);
    ProbeAction* idle = action("idle", 5);
    ProbeAction* startedElsewhere = action("elsewhere", 5);
    startedElsewhere->startWithTarget(target);  // start target with an entry, not in it
    manager->addAction(running, target, false);
    // None of these calls matches a scheduled action or a target with an entry, so each one
    // changes no counts.
    manager->removeAction(nullptr);
    manager->removeAction(idle);
    manager->removeAction(startedElsewhere);
    manager->removeAllActionsFromTarget(nullptr);
    manager->removeAllActionsFromTarget(stranger);
    manager->resumeTarget(nullptr);
    // Both counts of 2 are the fixture's reference plus the manager's reference.
    EXPECT_EQ(running->retainCount(), 2u);
    EXPECT_EQ(target->retainCount(), 2u);
    EXPECT_EQ(stranger->retainCount(), 1u);
    EXPECT_EQ(idle->retainCount(), 1u);
}

TEST_F(ActionManagerTest, RemovedActionsAreNotStoppedAndTheLastRemovalReleasesTheNode) {
    ProbeNode* target = loneNode("n");
    ProbeAction* a = run("a", target, 5);
    run("b", target, 5);
    run("c", target, 5);
    target->release();
    takeLog();
    manager->removeAction(a);
    // removeAction frees the action without calling stop.
    EXPECT_EQ(takeLog(), (Log{"~a"}));
    manager->removeAllActionsFromTarget(target);
    // Removing all actions frees them in reverse order of adding, and the node goes with the last
    // one.
    EXPECT_EQ(takeLog(), (Log{"~c", "~b", "~n"}));
}

TEST_F(ActionManagerTest, RemovedActionKeepsItsTarget) {
    ProbeNode* target = node("n");
    ProbeAction* a = action("a", 5);
    manager->addAction(a, target, false);
    manager->removeAction(a);
    // Stop was not called, so the removed action still points at its target.
    EXPECT_EQ(a->getTarget(), target);  // not stopped
    manager->addAction(a, target, false);  // may run again
    manager->update(0.1f);
    // Adding the action again calls startWithTarget a second time, and its step count restarts.
    EXPECT_EQ(log, (Log{"a.start", "a.start", "a.step"}));
}

TEST_F(ActionManagerTest, StopThatRemovesAllActionsOfItsTargetIsSafe) {
    ProbeNode* target = loneNode("n");
    ProbeAction* a = run("a", target, 1);
    run("b", target, 5);
    // The stop hook removes the rest of the target's actions while the manager is still finishing
    // a.
    a->onStop = [&] { manager->removeAllActionsFromTarget(target); };
    target->release();
    takeLog();
    manager->update(0.1f);
    // b is freed first, then a once its stop returns, and the node last. b is never stopped.
    EXPECT_EQ(log, (Log{"a.step", "a.stop", "~b", "~a", "~n"}));
}

TEST_F(ActionManagerTest, NodeDestroyedWithItsEntryMayRemoveTheNextTargetsActions) {
    ProbeNode* lone = loneNode("lone");
    ProbeNode* next = node("next");
    ProbeNode* last = node("last");
    // The lone node's destructor removes every action of the target that comes next in the frame.
    lone->onDestroy = [&] { manager->removeAllActionsFromTarget(next); };
    run("a", lone, 1);
    run("b", next, 5);
    run("c", last, 5);
    lone->release();
    takeLog();
    manager->update(0.1f);
    // Freeing the lone entry destroys the node, which removes b. The manager then skips next,
    // which logs no step for b, and goes on to step c on last.
    EXPECT_EQ(log, (Log{"a.step", "a.stop", "~a", "~lone", "~b", "c.step"}));
    // Only the fixture's reference remains after next loses its entry.
    EXPECT_EQ(next->retainCount(), 1u);
}

TEST_F(ActionManagerTest, DestroyingTheManagerReleasesActionsAndTargets) {
    ProbeNode* first = loneNode("first");
    ProbeNode* second = loneNode("second");
    run("a", first, 5);
    run("b", second, 5);
    run("c", first, 5);
    first->release();
    second->release();
    takeLog();
    manager->release();
    // A fresh manager is put in place so that TearDown has a live one to release.
    manager = new CCActionManager();
    // Per target, actions are freed in reverse order of adding. Targets are released in the order
    // they first got an action.
    EXPECT_EQ(log, (Log{"~c", "~a", "~first", "~b", "~second"}));
}
