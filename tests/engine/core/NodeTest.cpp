/*
 * Exercises the node tree: child order by z-order and arrival, tag lookup, enter and exit order,
 * timers and actions tied to the running state, transform dirty flags, and removals made from
 * inside draw, update and exit callbacks. Every node is a NodeProbe writing to the fixture's
 * shared log, so expectations read the interleaved order of life-cycle calls, draws and frees. The
 * fixture's enter retains and enters a root, and TearDown exits, cleans up and releases each such
 * root before popping the current autorelease pool. Several tests pop the pool themselves so that
 * the children arrays hold the only references, which makes frees appear in the log at the moment
 * of removal.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCAction.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScheduler.h"
#include "tests/engine/core/NodeProbe.h"
#include "tests/support/TrackedObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine2d;
using ::testing::ElementsAre;
using testsupport::EventLog;
using testsupport::NodeProbe;

namespace {

class NodeTest : public ::testing::Test {
protected:
    // For each root, exit runs before cleanup, as a removal with cleanup does, and release then
    // drops the reference enter took. Each entered root gets onExit here regardless of its state,
    // which is why one test re-enters its root.
    void TearDown() override {
        for (CCNode* root : entered_) {
            root->onExit();
            root->cleanup();
            root->release();
        }
        CCPoolManager::sharedPoolManager()->pop();
    }

    // The probe is autoreleased and logs under the given name to the fixture's log.
    NodeProbe* probe(const std::string& name) { return NodeProbe::create(&log, name); }

    // Enters the root as the director enters a scene; the fixture exits and cleans it up.
    void enter(CCNode* root) {
        // The retain keeps the root alive across any pool pops a test makes, until TearDown
        // releases it.
        root->retain();
        entered_.push_back(root);
        root->onEnter();
        root->onEnterFinished();
    }

    // Keeps only the events starting with "draw:" and strips that five-character prefix, leaving
    // node names in draw order.
    EventLog drawn() const {
        EventLog out;
        for (const auto& event : log)
            if (event.rfind("draw:", 0) == 0) out.push_back(event.substr(5));
        return out;
    }

    // Advances the shared director's scheduler by dt directly, with no frame and no visit.
    static void tick(float dt) { CCDirector::sharedDirector()->getScheduler()->update(dt); }

    EventLog log;

private:
    // The roots retained by enter, in the order they entered.
    std::vector<CCNode*> entered_;
};

// Counts its steps and never finishes.
class CountingAction : public CCAction {
public:
    // Because it is never done, it keeps stepping on every tick, and steps counts the ticks that
    // reached it.
    bool isDone() override { return false; }
    void step(float) override { ++steps; }
    int steps = 0;
};

}  // namespace

// b at z -1 draws before its parent; a and c at z 0 draw after it, in the order they were added.
TEST_F(NodeTest, ChildrenDrawByZOrderThenByArrival) {
    NodeProbe* parent = probe("parent");
    parent->addChild(probe("a"), 0);
    parent->addChild(probe("b"), -1);
    parent->addChild(probe("c"), 0);
    parent->visit();
    EXPECT_THAT(drawn(), ElementsAre("b", "parent", "a", "c"));
}

// Reordering first to the z-order it already has still moves it behind second, as the second
// visit's draw order shows.
TEST_F(NodeTest, ReorderingWithTheSameZOrderMovesBehindVisitedSiblings) {
    NodeProbe* parent = probe("parent");
    NodeProbe* first = probe("first");
    parent->addChild(first);
    parent->addChild(probe("second"));
    parent->visit();
    log.clear();

    parent->reorderChild(first, 0);
    parent->visit();
    EXPECT_THAT(drawn(), ElementsAre("parent", "second", "first"));
}

// setZOrder on a child that has a parent reorders it there, so first, now at -3, draws before the
// parent.
TEST_F(NodeTest, SetZOrderMovesTheChildInItsParent) {
    NodeProbe* parent = probe("parent");
    NodeProbe* first = probe("first");
    parent->addChild(first);
    parent->addChild(probe("second"));
    first->setZOrder(-3);
    EXPECT_EQ(first->getZOrder(), -3);
    parent->visit();
    EXPECT_THAT(drawn(), ElementsAre("first", "parent", "second"));
}

// Two children carry tag 7; after the sort, early (z -1) comes first and is returned. untagged
// matches -1, the tag a child gets when none is given, and a node with no children returns null.
TEST_F(NodeTest, GetChildByTagReturnsTheFirstMatchInChildOrder) {
    NodeProbe* parent = probe("parent");
    NodeProbe* untagged = probe("untagged");
    NodeProbe* late = probe("late");
    NodeProbe* early = probe("early");
    parent->addChild(untagged, 0);
    parent->addChild(late, 1, 7);
    parent->addChild(early, -1, 7);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildByTag(7), early);
    EXPECT_EQ(parent->getChildByTag(-1), untagged);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    EXPECT_EQ(probe("lonely")->getChildByTag(-1), nullptr);
}

// Removing a node that is not a child, or a tag no child has, leaves the one child and its parent
// link in place.
TEST_F(NodeTest, RemovingAStrangerOrAnUnknownTagChangesNothing) {
    NodeProbe* parent = probe("parent");
    NodeProbe* child = probe("child");
    parent->addChild(child, 0, 3);
    NodeProbe* stranger = probe("stranger");
    parent->removeChild(stranger);
    parent->removeChildByTag(4);
    EXPECT_EQ(parent->getChildren()->count(), 1u);
    EXPECT_EQ(child->getParent(), parent);
    parent->removeChildByTag(3);
    EXPECT_EQ(parent->getChildren()->count(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
}

// A child added to a running parent enters immediately. One added to an idle parent waits, and
// when the parent enters, the child enters and finishes entering before it.
TEST_F(NodeTest, ChildOfRunningParentEntersAtOnceOtherwiseWithItsParent) {
    NodeProbe* running = probe("running");
    enter(running);
    log.clear();
    running->addChild(probe("now"));
    EXPECT_THAT(log, ElementsAre("enter:now", "enterFinished:now"));

    log.clear();
    NodeProbe* idle = probe("idle");
    idle->addChild(probe("later"));
    EXPECT_TRUE(log.empty());
    enter(idle);
    EXPECT_THAT(log, ElementsAre("enter:later", "enter:idle", "enterFinished:later", "enterFinished:idle"));
}

// The hook reads the parent's running flag during the child's onExit and finds it already false,
// so a node stops before its children. The final onEnter restores the running state so that
// TearDown's onExit has something to exit.
TEST_F(NodeTest, NodeBecomesRunningAfterItsDescendantsAndStopsBeforeThem) {
    NodeProbe* root = probe("root");
    NodeProbe* child = probe("child");
    root->addChild(child);
    bool childSawParentRunning = true;
    child->onExitHook = [&](NodeProbe* self) { childSawParentRunning = self->getParent()->isRunning(); };

    enter(root);
    EXPECT_TRUE(root->isRunning());
    EXPECT_TRUE(child->isRunning());
    root->onExit();
    EXPECT_FALSE(childSawParentRunning);
    EXPECT_FALSE(child->isRunning());
    root->onEnter();  // the fixture exits it again
}

// The pool pop after the removal drops the last reference, so "free" follows "cleanup" in the log.
TEST_F(NodeTest, RemovingARunningChildExitsAndCleansItUpInOrder) {
    NodeProbe* parent = probe("parent");
    enter(parent);
    NodeProbe* child = probe("child");
    parent->addChild(child);
    log.clear();
    parent->removeChild(child, true);
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_THAT(log, ElementsAre("exitStarting:child", "exit:child", "cleanup:child", "free:child"));
}

// The extra retain keeps child alive while it is detached. Removing it without cleanup only pauses
// its timer: no ticks arrive while detached, and re-adding it to the running parent resumes the
// timer.
TEST_F(NodeTest, RemovingWithoutCleanupKeepsTimersPaused) {
    NodeProbe* parent = probe("parent");
    enter(parent);
    NodeProbe* child = probe("child");
    child->retain();
    parent->addChild(child);
    child->schedule(scheduleSelector(&NodeProbe::tick));
    parent->removeChild(child, false);
    log.clear();
    tick(0.1f);
    tick(0.1f);
    EXPECT_TRUE(log.empty());  // paused by the exit, not dropped

    parent->addChild(child);
    log.clear();
    tick(0.1f);  // the timer's first tick only starts its clock
    tick(0.1f);
    EXPECT_THAT(log, ElementsAre("tick:child"));
    child->removeFromParent();
    // Balances the retain taken at the start of the test.
    child->release();
}

// runAction starts the action immediately, as its original target shows, but neither the action
// nor the timer advances until the node enters. After enter, the action steps on both ticks while
// the timer fires only once.
TEST_F(NodeTest, TimersAndActionsOfANodeNotRunningWaitUntilItEnters) {
    NodeProbe* node = probe("node");
    auto* action = new CountingAction();
    node->runAction(action);
    action->release();
    node->schedule(scheduleSelector(&NodeProbe::tick));
    EXPECT_EQ(action->getOriginalTarget(), node);  // started at once

    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(action->steps, 0);
    EXPECT_TRUE(log.empty());

    enter(node);
    tick(0.1f);  // a timer's first tick only starts its clock
    tick(0.1f);
    EXPECT_EQ(action->steps, 2);
    EXPECT_THAT(log, ElementsAre("enter:node", "enterFinished:node", "tick:node"));
}

// Cleanup on the root reaches the child, so neither its update nor its action runs on the next
// tick.
TEST_F(NodeTest, CleanupDropsTheTimersAndActionsOfTheWholeSubtree) {
    NodeProbe* root = probe("root");
    NodeProbe* child = probe("child");
    root->addChild(child);
    enter(root);
    auto* action = new CountingAction();
    child->runAction(action);
    action->release();
    child->scheduleUpdate();
    root->cleanup();
    log.clear();
    tick(0.1f);
    EXPECT_TRUE(log.empty());
}

// Six ticks of 0.1 pass the 0.25 delay. The test expects exactly one fire, reporting 0.3 elapsed,
// the first multiple of the tick above the delay.
TEST_F(NodeTest, ScheduleOnceFiresOnceAfterTheDelay) {
    NodeProbe* node = probe("node");
    enter(node);
    log.clear();
    node->scheduleOnce(scheduleSelector(&NodeProbe::tick), 0.25f);
    for (int i = 0; i < 6; ++i) tick(0.1f);
    EXPECT_THAT(log, ElementsAre("tick:node"));
    EXPECT_NEAR(node->lastDelta, 0.3f, 1e-5f);
}

// Computing both transforms clears their dirty flags. An anchor change of 1e-8 counts as no change
// and dirties neither flag, while moving to 0.6 dirties both and puts the anchor at 0.6 × 10 = 6
// points.
TEST_F(NodeTest, AnchorPointWithinEpsilonLeavesTheTransformClean) {
    NodeProbe* node = probe("node");
    node->setContentSize(CCSize(10, 10));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->nodeToParentTransform();
    node->parentToNodeTransform();
    node->setAnchorPoint(CCPoint(0.5f + 1e-8f, 0.5f));
    EXPECT_FALSE(node->m_bTransformDirty);
    EXPECT_FALSE(node->m_bInverseDirty);
    node->setAnchorPoint(CCPoint(0.6f, 0.5f));
    EXPECT_TRUE(node->m_bTransformDirty);
    EXPECT_TRUE(node->m_bInverseDirty);
    EXPECT_FLOAT_EQ(node->getAnchorPointInPoints().x, 6.0f);
}

// The hidden node and its child are both skipped, but hiding leaves its order of arrival
// untouched, and that value is nonzero once the node has been added.
TEST_F(NodeTest, InvisibleNodeHidesItsSubtreeAndKeepsItsArrival) {
    NodeProbe* parent = probe("parent");
    NodeProbe* hidden = probe("hidden");
    parent->addChild(hidden);
    hidden->addChild(probe("inside"));
    hidden->setVisible(false);
    const std::uint32_t arrival = hidden->getOrderOfArrival();
    parent->visit();
    EXPECT_THAT(drawn(), ElementsAre("parent"));
    EXPECT_EQ(hidden->getOrderOfArrival(), arrival);
    EXPECT_NE(arrival, 0u);
}

// The hook clears itself before adding a sibling, so it runs once, and the appended child is still
// drawn in the same visit.
TEST_F(NodeTest, ChildAppendedDuringTheVisitIsVisitedInTheSamePass) {
    NodeProbe* parent = probe("parent");
    NodeProbe* first = probe("first");
    parent->addChild(first);
    first->onDraw = [&](NodeProbe* self) {
        self->onDraw = nullptr;
        self->getParent()->addChild(probe("appended"));
    };
    parent->visit();
    EXPECT_THAT(drawn(), ElementsAre("parent", "first", "appended"));
}

TEST_F(NodeTest, RemoveAllChildrenOfAChildlessNodeLeavesNoArray) {
    NodeProbe* node = probe("node");
    node->removeAllChildren();
    EXPECT_EQ(node->getChildren(), nullptr);
}

// The pool pop beforehand leaves the children array with the last references. Children exit and
// clean up in order a then b, but are freed b then a, as those references are released last to
// first.
TEST_F(NodeTest, RemoveAllChildrenExitsEachAndReleasesLastToFirst) {
    NodeProbe* parent = probe("parent");
    parent->addChild(probe("a"));
    parent->addChild(probe("b"));
    enter(parent);
    CCPoolManager::sharedPoolManager()->pop();
    log.clear();
    parent->removeAllChildrenWithCleanup(true);
    EXPECT_THAT(log, ElementsAre("exitStarting:a", "exit:a", "cleanup:a", "exitStarting:b", "exit:b",
                                 "cleanup:b", "free:b", "free:a"));
    EXPECT_EQ(parent->getChildren()->count(), 0u);
}

// The parent's last release destroys it and detaches the child, which survives on its own retain.
TEST_F(NodeTest, DestroyedParentLeavesSurvivingChildrenWithoutParent) {
    auto* parent = new CCNode();
    NodeProbe* child = probe("child");
    child->retain();
    parent->addChild(child);
    parent->release();
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

// Setting the same object a second time must not drop the node's reference: after the caller's
// release the count stays 1. Setting null then frees the object.
TEST_F(NodeTest, UserObjectIsRetainedAndSettingItAgainIsHarmless) {
    NodeProbe* node = probe("node");
    EventLog freed;
    auto* object = new testsupport::TrackedObject(&freed, "object");
    node->setUserObject(object);
    object->release();
    node->setUserObject(object);
    EXPECT_EQ(object->retainCount(), 1u);
    node->setUserObject(nullptr);
    EXPECT_THAT(freed, ElementsAre("object"));
}

// A node must stay alive for as long as a call on it runs, whoever removes it meanwhile.
TEST_F(NodeTest, NodeRemovingItselfDuringItsDrawIsFreedAfterItsVisit) {
    NodeProbe* root = probe("root");
    NodeProbe* self = probe("self");
    root->addChild(self);
    self->addChild(probe("grandchild"));
    root->addChild(probe("sibling"));
    root->retain();
    CCPoolManager::sharedPoolManager()->pop();  // the children arrays hold the only references
    log.clear();
    // self removes itself from inside its own draw. It is cleaned up at once but freed only after
    // its visit ends, after its grandchild has been drawn. No exit entries appear because root was
    // never entered.
    self->onDraw = [](NodeProbe* node) { node->removeFromParent(); };
    root->visit();
    // The removed node still visits its own child. The sibling that moved into its slot is
    // skipped this frame: the walk goes on from the next index.
    EXPECT_THAT(log, ElementsAre("draw:root", "draw:self", "cleanup:self", "cleanup:grandchild",
                                 "draw:grandchild", "free:self", "free:grandchild"));
    root->release();
}

// first removes the child at index 1, second, while root's children are being walked. third is
// still drawn and second is freed.
TEST_F(NodeTest, NodeRemovingASiblingDuringItsDrawKeepsTheVisitSafe) {
    NodeProbe* root = probe("root");
    NodeProbe* first = probe("first");
    root->addChild(first);
    root->addChild(probe("second"));
    root->addChild(probe("third"));
    root->retain();
    CCPoolManager::sharedPoolManager()->pop();
    log.clear();
    first->onDraw = [](NodeProbe* node) {
        CCNode* owner = node->getParent();
        owner->removeChild(static_cast<CCNode*>(owner->getChildren()->objectAtIndex(1)));
    };
    root->visit();
    EXPECT_THAT(drawn(), ElementsAre("root", "first", "third"));
    EXPECT_THAT(log, ::testing::Contains("free:second"));
    root->release();
}

// The update removes its own node, and exit, cleanup and free all follow that update within the
// same tick.
TEST_F(NodeTest, NodeRemovingItselfDuringItsUpdateIsSafe) {
    NodeProbe* root = probe("root");
    NodeProbe* self = probe("self");
    root->addChild(self);
    enter(root);
    self->scheduleUpdate();
    self->onUpdate = [](NodeProbe* node) { node->removeFromParent(); };
    CCPoolManager::sharedPoolManager()->pop();
    log.clear();
    tick(0.1f);
    EXPECT_THAT(log,
                ElementsAre("update:self", "exitStarting:self", "exit:self", "cleanup:self", "free:self"));
}

// first's exit hook removes second with cleanup partway through the loop. second exits and cleans
// up inside first's exit, before first's own cleanup; third follows, and the frees run third,
// second, first.
TEST_F(NodeTest, ExitCallbackRemovingASiblingDuringRemoveAllIsSafe) {
    NodeProbe* parent = probe("parent");
    NodeProbe* first = probe("first");
    parent->addChild(first);
    parent->addChild(probe("second"));
    parent->addChild(probe("third"));
    enter(parent);
    CCPoolManager::sharedPoolManager()->pop();
    first->onExitHook = [](NodeProbe* node) {
        CCNode* owner = node->getParent();
        owner->removeChild(static_cast<CCNode*>(owner->getChildren()->objectAtIndex(1)), true);
    };
    log.clear();
    parent->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parent->getChildren()->count(), 0u);
    EXPECT_THAT(log, ElementsAre("exitStarting:first", "exit:first", "exitStarting:second", "exit:second",
                                 "cleanup:second", "cleanup:first", "exitStarting:third", "exit:third",
                                 "cleanup:third", "free:third", "free:second", "free:first"));
}

TEST_F(NodeTest, ChildAddedAgainByAnExitCallbackDuringRemoveAllKeepsOneParent) {
    NodeProbe* parent = probe("parent");
    NodeProbe* other = probe("other");
    NodeProbe* a = probe("a");
    NodeProbe* b = probe("b");
    NodeProbe* c = probe("c");
    for (NodeProbe* child : {a, b, c}) parent->addChild(child);
    enter(parent);
    // Each callback takes up a child that was detached before it: one elsewhere, one here.
    b->onExitHook = [other, a](NodeProbe*) { other->addChild(a); };
    c->onExitHook = [parent, b](NodeProbe*) { parent->addChild(b); };
    parent->removeAllChildrenWithCleanup(true);
    // Cleared so that TearDown's exit of parent, which still holds b, does not run them again.
    b->onExitHook = nullptr;
    c->onExitHook = nullptr;

    // Afterwards parent holds only b, which is running, and a stays under other, so neither child
    // ends up in two children arrays.
    ASSERT_EQ(parent->getChildren()->count(), 1u);
    EXPECT_EQ(parent->getChildren()->objectAtIndex(0), b);
    EXPECT_EQ(b->getParent(), parent);
    EXPECT_TRUE(b->isRunning());
    ASSERT_EQ(other->getChildren()->count(), 1u);
    EXPECT_EQ(a->getParent(), other);
}

// reorderChild on a non-child still sets its z-order, and sorting a node that has no children
// array leaves it null.
TEST_F(NodeTest, SortingAChildlessNodeAfterReorderingAStrangerIsHarmless) {
    NodeProbe* node = probe("node");
    NodeProbe* stranger = probe("stranger");
    node->reorderChild(stranger, 2);  // no membership check
    node->sortAllChildren();
    EXPECT_EQ(node->getChildren(), nullptr);
    EXPECT_EQ(stranger->getZOrder(), 2);
}
