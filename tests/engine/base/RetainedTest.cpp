/*
 * Exercises three reference-counting helpers: ccAssignRetained for raw pointer slots, the
 * CCRetained holder, and CCScopedHold for holds bound to a scope. The tests use TrackedObject,
 * whose name shows up in a shared log once its last reference is released. The log therefore shows
 * which objects were destroyed and in what order, while retainCount shows how many references
 * remain. Every object starts with one reference from new. Tests release that reference themselves
 * when they want the helper to hold the only one.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCRetained.h"
#include "tests/support/TrackedObject.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using testsupport::TrackedObject;

namespace {

using Log = std::vector<std::string>;

}  // namespace

TEST(AssignRetained, RetainsTheNewObjectAndReleasesTheOld) {
    Log log;
    auto* first = new TrackedObject(&log, "first");
    auto* second = new TrackedObject(&log, "second");
    CCObject* slot = nullptr;

    // Assigning into an empty slot retains, taking first from one reference to two. The call
    // returns true because the slot changed.
    EXPECT_TRUE(ccAssignRetained(slot, first));
    EXPECT_EQ(first->retainCount(), 2u);
    // Swapping in second drops the slot's hold on first, back to one, and adds one to second.
    EXPECT_TRUE(ccAssignRetained(slot, second));
    EXPECT_EQ(slot, second);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(second->retainCount(), 2u);
    EXPECT_TRUE(ccAssignRetained(slot, nullptr));
    EXPECT_EQ(second->retainCount(), 1u);
    // Assigning nullptr to a slot that is already empty changes nothing and returns false.
    EXPECT_FALSE(ccAssignRetained(slot, nullptr));
    first->release();
    second->release();
    // Only the references from new are left, so these releases destroy both objects in release
    // order.
    EXPECT_EQ(log, (Log{"first", "second"}));
}

TEST(AssignRetained, TheObjectAlreadyHeldStaysAliveWhenTheSlotHasItsOnlyReference) {
    Log log;
    CCObject* slot = nullptr;
    auto* object = new TrackedObject(&log, "held");
    ccAssignRetained(slot, object);
    object->release();  // the slot's reference is now the only one

    // Reassigning the object the slot already holds returns false, keeps the count at one and logs
    // nothing. The object survives even though the slot's reference is its only one.
    EXPECT_FALSE(ccAssignRetained(slot, object));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(object->retainCount(), 1u);
    ccAssignRetained(slot, nullptr);
    EXPECT_EQ(log, Log{"held"});
}

TEST(AssignRetained, ANewObjectKeptAliveOnlyByTheOldOneSurvivesTheSwap) {
    Log log;
    CCArray* slot = nullptr;
    auto* outer = new CCArray();
    auto* inner = new CCArray();
    auto* element = new TrackedObject(&log, "element");
    inner->addObject(element);
    element->release();
    outer->addObject(inner);
    inner->release();
    ccAssignRetained(slot, outer);
    // From here on, inner stays alive only through outer, and outer only through the slot.
    outer->release();  // the slot holds outer, outer holds inner

    // inner survives with exactly one reference, the slot's. That shows the slot took its hold on
    // inner before giving up outer, whose destruction drops outer's hold on inner.
    ccAssignRetained(slot, inner);
    EXPECT_EQ(slot, inner);
    EXPECT_EQ(inner->retainCount(), 1u);
    EXPECT_TRUE(log.empty());
    ccAssignRetained(slot, nullptr);
    // Clearing the slot frees inner, which frees element, the only tracked object.
    EXPECT_EQ(log, Log{"element"});
}

TEST(Retained, HoldsOneReferenceUntilItEnds) {
    Log log;
    auto* object = new TrackedObject(&log, "a");
    {
        // Constructing from a raw pointer retains, taking the count to two.
        CCRetained<TrackedObject> holder(object);
        EXPECT_EQ(object->retainCount(), 2u);
        EXPECT_EQ(holder.get(), object);
        EXPECT_EQ(holder->name(), "a");
        // After the caller's release, the holder's reference is the only one, and the object lives
        // until the block ends.
        object->release();
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, Log{"a"});
}

TEST(Retained, CopiesShareAndMovesHandOverTheReference) {
    Log log;
    auto* object = new TrackedObject(&log, "a");
    CCRetained<TrackedObject> first(object);
    object->release();
    {
        // Copy construction retains, so both holders count.
        CCRetained<TrackedObject> copy(first);
        EXPECT_EQ(object->retainCount(), 2u);
        // A move hands the reference over without changing the count and leaves the source empty.
        CCRetained<TrackedObject> moved(std::move(copy));
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(object->retainCount(), 2u);
        CCRetained<TrackedObject> assigned;
        // Copy assignment adds a third reference.
        assigned = moved;
        EXPECT_EQ(object->retainCount(), 3u);
        // assigned already holds the object, so taking over moved's reference releases its old
        // one, and the count falls from three to two.
        assigned = std::move(moved);
        EXPECT_EQ(object->retainCount(), 2u);
    }
    // Leaving the block destroys copy and moved, both empty, and assigned, which holds one
    // reference, leaving first's reference as the last.
    EXPECT_EQ(object->retainCount(), 1u);
    // reset releases the last reference, so the object is destroyed and logged.
    first.reset();
    EXPECT_EQ(log, Log{"a"});
}

TEST(Retained, AdoptTakesOverTheReferenceOfNew) {
    Log log;
    CCRetained<TrackedObject> holder;
    // adopt takes over the reference from new without retaining, so the count stays at one.
    holder.adopt(new TrackedObject(&log, "first"));
    EXPECT_EQ(holder->retainCount(), 1u);
    // Adopting a second object releases the first, which destroys it. Adopting nullptr then
    // destroys the second.
    holder.adopt(new TrackedObject(&log, "second"));
    EXPECT_EQ(log, Log{"first"});
    holder.adopt(nullptr);
    EXPECT_EQ(log, (Log{"first", "second"}));
}

TEST(Retained, DetachHandsTheReferenceToTheCaller) {
    Log log;
    CCRetained<TrackedObject> holder;
    holder.adopt(new TrackedObject(&log, "a"));
    // detach empties the holder without releasing, so the caller owns the one remaining reference.
    TrackedObject* object = holder.detach();
    EXPECT_EQ(holder.get(), nullptr);
    EXPECT_EQ(object->retainCount(), 1u);
    object->release();
    EXPECT_EQ(log, Log{"a"});
}

TEST(ScopedHold, KeepsTheObjectAliveUntilTheScopeEnds) {
    Log log;
    auto* object = new TrackedObject(&log, "a");
    {
        // The template argument is deduced from the pointer. The hold keeps its own reference for
        // the whole scope, so the object stays valid after the release below.
        const CCScopedHold hold(object);
        object->release();  // a callback dropping the last other reference
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, Log{"a"});
    // With nullptr there is nothing to deduce from, so the type is spelled out, and an empty hold
    // must be accepted.
    const CCScopedHold<TrackedObject> nothing(nullptr);
}
