/*
 * Tests how a component container attaches, looks up, detaches and releases named components, and
 * how a node forwards its components and its update to them. LoggingComponent appends "event name"
 * lines to a shared EventLog, including "free" from its destructor, so ElementsAre can assert the
 * exact order of enter, update, exit and release. The fixture gives each test its own scheduler
 * and a running owner node, so tick() drives only that node's update. Reference counts are checked
 * directly to show who holds each component after every add or remove.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCComponent.h"
#include "engine/core/CCComponentContainer.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScheduler.h"
#include "tests/engine/core/NodeProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine2d;
using ::testing::ElementsAre;
using testsupport::EventLog;
using testsupport::NodeProbe;

namespace {

// Logs "<event> <name>"; onExit also records whether the owner was still set.
class LoggingComponent : public CCComponent {
public:
    // The name is set before any add, because the container refuses unnamed components and keys
    // them by name.
    LoggingComponent(EventLog* log, const char* name) : log_(log) { setName(name); }
    // Logged from the destructor, so a "free" entry marks the moment the last reference went away.
    ~LoggingComponent() override { record("free"); }

    // The "without owner" variants would show that onEnter ran before the owner was set.
    void onEnter() override { record(getOwner() ? "enter" : "enter without owner"); }
    // The exit is logged before the hook runs, so anything the hook triggers appears after this
    // component's exit.
    void onExit() override {
        record(getOwner() ? "exit" : "exit without owner");
        if (onExitHook) onExitHook();
    }
    // The delta is stored so tests can check what the container forwarded. It starts at −1, so a
    // missing update is visible.
    void update(float dt) override {
        record("update");
        lastDelta = dt;
        if (onUpdate) onUpdate();
    }

    std::function<void()> onUpdate;
    std::function<void()> onExitHook;
    float lastDelta = -1.0f;

private:
    // Produces entries such as "enter a": the event, a space, then the component's name.
    void record(const char* event) { log_->push_back(std::string(event) + " " + getName()); }

    // Points at the fixture's log, which outlives every component made in a test.
    EventLog* log_;
};

// A running node on a scheduler of its own, so each test ticks only its own update entries.
class ComponentTest : public ::testing::Test {
protected:
    // A pool is pushed first, so objects autoreleased during the test are released when TearDown
    // pops it.
    void SetUp() override {
        CCPoolManager::sharedPoolManager()->push();
        scheduler = new CCScheduler();
        // The owner is made with new and entered by hand, so it is running before any component is
        // added.
        owner = new CCNode();
        owner->setScheduler(scheduler);
        owner->onEnter();
    }

    void TearDown() override {
        // `owner` is null when the test has already released it.
        if (owner) release(owner);
        // The scheduler goes after the owner, because release() unschedules the owner from it.
        scheduler->release();
        CCPoolManager::sharedPoolManager()->pop();
    }

    // Unscheduled first: the scheduler's update entry would keep the node alive.
    void release(CCNode* node) {
        // The node is exited before it is unscheduled and released, so components see an exit
        // while the node is still alive.
        node->onExit();
        node->unscheduleAllSelectors();
        node->release();
    }

    // Owned by the caller.
    LoggingComponent* component(const char* name) { return new LoggingComponent(&log, name); }

    // Added, with the container holding the only reference.
    LoggingComponent* attached(CCComponentContainer& container, const char* name) {
        // The container must retain on add. Dropping the creator's reference then leaves the
        // container as sole holder, and removal frees the component.
        LoggingComponent* result = component(name);
        EXPECT_TRUE(container.add(result));
        result->release();
        return result;
    }

    // Runs one step of the test's own scheduler, with a default of 0.25 s.
    void tick(float dt = 0.25f) { scheduler->update(dt); }

    // Swapping out the log empties it, so each assertion sees only the events since the last take.
    EventLog takeLog() {
        EventLog taken;
        taken.swap(log);
        return taken;
    }

    CCScheduler* scheduler = nullptr;
    CCNode* owner = nullptr;
    EventLog log;
};

}  // namespace

// A separate container on `owner`, not the node's own, so only direct visit() calls reach the
// component.
TEST_F(ComponentTest, AddAttachesRetainsAndStartsTheOwnersUpdate) {
    CCComponentContainer container(owner);
    EXPECT_TRUE(container.isEmpty());
    LoggingComponent* a = component("a");
    ASSERT_TRUE(container.add(a));

    EXPECT_EQ(a->getOwner(), owner);
    // Two references: the test's and the container's.
    EXPECT_EQ(a->retainCount(), 2u);
    EXPECT_EQ(container.get("a"), a);
    EXPECT_FALSE(container.isEmpty());
    tick(0.5f);
    // The owner's own container is empty, so the tick reaches only the node's update.
    EXPECT_THAT(takeLog(), ElementsAre("enter a"));

    container.visit(0.5f);
    EXPECT_THAT(takeLog(), ElementsAre("update a"));
    EXPECT_FLOAT_EQ(a->lastDelta, 0.5f);
    // removeAll drops the container's reference, and the release after it drops the test's, which
    // frees `a`.
    container.removeAll();
    a->release();
}

// A refused duplicate must be left untouched: no owner, no extra retain and no enter logged.
TEST_F(ComponentTest, SecondComponentOfTheSameNameIsRefused) {
    CCComponentContainer container(owner);
    LoggingComponent* first = attached(container, "same");
    LoggingComponent* second = component("same");

    EXPECT_FALSE(container.add(second));
    EXPECT_EQ(container.get("same"), first);
    EXPECT_EQ(second->getOwner(), nullptr);
    // One reference: only the test's, so the container did not retain before refusing.
    EXPECT_EQ(second->retainCount(), 1u);
    EXPECT_THAT(takeLog(), ElementsAre("enter same"));
    second->release();
    container.removeAll();
}

TEST_F(ComponentTest, LookupsAndRemovalsOfAbsentNamesFindNothing) {
    CCComponentContainer container(owner);
    EXPECT_EQ(container.get("a"), nullptr);
    // A null name yields null, both on an empty container and on one with entries.
    EXPECT_EQ(container.get(nullptr), nullptr);
    EXPECT_FALSE(container.remove("a"));

    attached(container, "a");
    EXPECT_EQ(container.get(nullptr), nullptr);
    EXPECT_EQ(container.get("b"), nullptr);
    EXPECT_FALSE(container.remove("b"));
    EXPECT_FALSE(container.remove(nullptr));
    container.removeAll();
}

TEST_F(ComponentTest, NullOrUnnamedComponentsAreRefused) {
    CCComponentContainer container(owner);
    EXPECT_FALSE(container.add(nullptr));
    // An empty name is refused like a null component, and no owner is set.
    LoggingComponent* unnamed = component("");
    EXPECT_FALSE(container.add(unnamed));
    EXPECT_EQ(unnamed->getOwner(), nullptr);
    EXPECT_TRUE(container.isEmpty());
    unnamed->release();
}

// "kept" is held by the test and the container. The other component is held only by the container.
TEST_F(ComponentTest, RemoveDetachesThenReleasesExactlyOnce) {
    CCComponentContainer container(owner);
    LoggingComponent* kept = component("kept");
    ASSERT_TRUE(container.add(kept));
    attached(container, "onlyHeldByTheContainer");

    EXPECT_TRUE(container.remove("kept"));
    // Removal dropped exactly one reference, 2 → 1, and cleared the owner.
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_EQ(kept->getOwner(), nullptr);
    EXPECT_EQ(container.get("kept"), nullptr);

    EXPECT_TRUE(container.remove("onlyHeldByTheContainer"));
    // "exit" always precedes "free", so onExit runs before the container releases. "kept" has no
    // "free" yet because the test still holds it.
    EXPECT_THAT(takeLog(), ElementsAre("enter kept", "enter onlyHeldByTheContainer", "exit kept",
                                       "exit onlyHeldByTheContainer", "free onlyHeldByTheContainer"));
    kept->release();
    EXPECT_THAT(takeLog(), ElementsAre("free kept"));
}

TEST_F(ComponentTest, RemovedComponentIsStillListedAndOwnedWhileItIsTold) {
    CCComponentContainer container(owner);
    LoggingComponent* a = attached(container, "a");
    bool listed = false;
    // The hook runs inside remove(), while the container is mid-removal. It is captured by
    // reference so the result reaches `listed`.
    a->onExitHook = [&] { listed = container.get("a") == a; };

    EXPECT_TRUE(container.remove("a"));
    EXPECT_TRUE(listed);
    EXPECT_THAT(takeLog(), ElementsAre("enter a", "exit a", "free a"));
}

TEST_F(ComponentTest, RemoveAllDetachesAndReleasesEveryComponentInOrder) {
    CCComponentContainer container(owner);
    attached(container, "a");
    attached(container, "b");
    // "c" also keeps the test's reference, so removeAll must not free it.
    LoggingComponent* kept = component("c");
    ASSERT_TRUE(container.add(kept));
    takeLog();

    container.removeAll();
    // Each is released right after it is told, in the dictionary's order.
    EXPECT_THAT(takeLog(), ElementsAre("exit a", "free a", "exit b", "free b", "exit c"));
    EXPECT_TRUE(container.isEmpty());
    EXPECT_EQ(kept->getOwner(), nullptr);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();

    container.removeAll();  // nothing left to do
    // This "free c" came from the release above, not from the second removeAll.
    EXPECT_THAT(takeLog(), ElementsAre("free c"));
}

TEST_F(ComponentTest, ExitHandlersMayRemoveOtherComponents) {
    CCComponentContainer container(owner);
    LoggingComponent* a = attached(container, "a");
    attached(container, "b");
    // a's exit removes b while removeAll is still walking the entries.
    a->onExitHook = [&container] { container.remove("b"); };
    takeLog();

    container.removeAll();
    // b's exit runs inside a's exit. Neither is freed until that nested removal returns, and a is
    // freed before b.
    EXPECT_THAT(takeLog(), ElementsAre("exit a", "exit b", "free a", "free b"));
}

// A probe node logs its own enter, update and exit, so the test can see whether its update stays
// scheduled.
TEST_F(ComponentTest, RemoveAllStopsTheOwnersUpdate) {
    NodeProbe* probe = NodeProbe::create(&log, "probe");
    // The extra retain balances the release in release(probe), since the pushed pool also holds
    // the probe.
    probe->retain();
    probe->setScheduler(scheduler);
    probe->onEnter();
    CCComponentContainer container(probe);
    attached(container, "a");
    tick();
    // "update:probe" shows that adding a component scheduled the owner's update.
    EXPECT_THAT(takeLog(), ElementsAre("enter:probe", "enter a", "update:probe"));

    container.removeAll();
    tick();
    // No "update:probe": removeAll unscheduled the owner's update as well as detaching `a`.
    EXPECT_THAT(takeLog(), ElementsAre("exit a", "free a"));
    EXPECT_TRUE(container.isEmpty());

    release(probe);  // the pool still holds it
    // Exit only, no free, because the pool still holds the probe.
    EXPECT_THAT(takeLog(), ElementsAre("exit:probe"));
}

// The node's add and remove calls work on its own container, and its scheduled update visits the
// components.
TEST_F(ComponentTest, TheNodeForwardsAndItsUpdateVisitsTheComponentsInOrder) {
    auto* a = component("a");
    auto* b = component("b");
    ASSERT_TRUE(owner->addComponent(a));
    ASSERT_TRUE(owner->addComponent(b));
    // Adding the same component again is refused because its name is already taken.
    EXPECT_FALSE(owner->addComponent(a));
    EXPECT_EQ(a->getOwner(), owner);
    tick(0.125f);
    // Both enter on add. The tick then updates them in the order they were added, and b sees the
    // same 0.125 s delta.
    EXPECT_THAT(takeLog(), ElementsAre("enter a", "enter b", "update a", "update b"));
    EXPECT_FLOAT_EQ(b->lastDelta, 0.125f);

    // Removing single components keeps the update scheduled.
    EXPECT_TRUE(owner->removeComponent("a"));
    tick();
    EXPECT_THAT(takeLog(), ElementsAre("exit a", "update b"));
    EXPECT_TRUE(owner->removeComponent("b"));
    tick();
    EXPECT_THAT(takeLog(), ElementsAre("exit b"));

    // After removing them all, a new component is visited again.
    owner->removeAllComponents();
    ASSERT_TRUE(owner->addComponent(a));
    tick();
    EXPECT_THAT(takeLog(), ElementsAre("enter a", "update a"));
    owner->removeAllComponents();
    EXPECT_THAT(takeLog(), ElementsAre("exit a"));
    // The node dropped its references when the components were removed, so these releases free
    // them.
    a->release();
    b->release();
    EXPECT_THAT(takeLog(), ElementsAre("free a", "free b"));
}

// `a`'s update removes itself and the later `b` during the same visit.
TEST_F(ComponentTest, UpdatesMayDetachThemselvesOrLaterComponents) {
    auto* a = component("a");
    auto* b = component("b");
    owner->addComponent(a);
    owner->addComponent(b);
    // After these releases the node holds the only references, so removal frees the components.
    a->release();
    b->release();
    a->onUpdate = [this] {
        owner->removeComponent("a");
        owner->removeComponent("b");
    };
    takeLog();

    tick();
    // `b`'s update never runs, because it was removed before its turn. Both exits come before
    // either free.
    EXPECT_THAT(takeLog(), ElementsAre("update a", "exit a", "exit b", "free a", "free b"));
}

// Dropping the owner's last reference must detach and release its components: exit, then free.
TEST_F(ComponentTest, DestroyingTheNodeDetachesItsComponents) {
    auto* a = component("a");
    owner->addComponent(a);
    a->release();
    takeLog();

    release(owner);
    // Nulled so TearDown does not release the node again.
    owner = nullptr;
    EXPECT_THAT(takeLog(), ElementsAre("exit a", "free a"));
}
