/*
 * Exercises the reference-counted object array, its C-level backing array and the object set. The
 * tests check capacity growth, the order and count of retains and releases, lookups of absent
 * members, copying and iteration order. Each fixture test pushes an autorelease pool in SetUp, so
 * objects made by create() land in it, and the pool is released when the pool manager is purged in
 * TearDown. TrackedObject instances put their name into the fixture's log when destroyed, which
 * lets a test read release order from it. Tests that put stack objects into an array empty it
 * before returning.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCSet.h"
#include "tests/support/TrackedObject.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine2d;
using testsupport::TrackedObject;

namespace {

class ArrayTest : public ::testing::Test {
protected:
    // Pushing a pool gives create() somewhere to autorelease into; purging in TearDown drains it
    // and releases every array a test made with create().
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }
    // Receives the name of each TrackedObject as it is destroyed, in destruction order, which is
    // what the expectations below compare against.
    std::vector<std::string> log;
};

// A copyable object: copies share the name.
class Named : public CCObject {
public:
    explicit Named(std::string name) : text(std::move(name)) {}
    // Answers a new Named with the same text and a count of 1, so a deep copy can be told from a
    // shared pointer by address while still matching by text.
    CCObject* copyWithZone(CCZone*) override { return new Named(text); }
    std::string text;
};

}  // namespace

// The capacity after each add is traced: an empty array starts at 1, the first add fits (1), the
// second doubles it to 2 and the third doubles it to 4.
TEST_F(ArrayTest, CapacityStartsAtOneAndDoubles) {
    CCArray* array = CCArray::create();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->capacity(), 1u);
    std::vector<unsigned int> capacities;
    for (int i = 0; i < 3; ++i) {
        array->addObject(CCArray::create());
        capacities.push_back(array->capacity());
    }
    EXPECT_EQ(capacities, (std::vector<unsigned int>{1, 2, 4}));
}

TEST_F(ArrayTest, RemoveAllReleasesFromTheLast) {
    CCArray* array = CCArray::create();
    for (const char* name : {"a", "b", "c"}) {
        auto* object = new TrackedObject(&log, name);
        array->addObject(object);
        // new gave a count of 1 and addObject made it 2; this release leaves the array as the only
        // owner, so removal destroys the object.
        object->release();
    }
    // Releasing starts from the last element, so destruction runs in reverse insertion order: c,
    // b, a.
    array->removeAllObjects();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(array->count(), 0u);
}

TEST_F(ArrayTest, RemovalWithoutReleaseHandsTheReferenceOver) {
    CCArray* array = CCArray::create();
    // Made on the heap because it is released down to zero at the end.
    auto* object = new CCObject();
    array->addObject(object);
    EXPECT_EQ(object->retainCount(), 2u);
    // With false the slot is removed without a release, so the array's reference passes to the
    // caller, who then owes two releases: one for new and one for the handed-over reference.
    array->removeObject(object, false);
    EXPECT_EQ(object->retainCount(), 2u);
    EXPECT_EQ(array->count(), 0u);
    object->release();
    object->release();
}

TEST_F(ArrayTest, LookupsOfAbsentObjects) {
    CCArray* array = CCArray::create();
    CCObject other;
    // An absent object gives the all-ones unsigned index rather than a valid position.
    EXPECT_EQ(array->indexOfObject(&other), 0xFFFFFFFFu);
    EXPECT_FALSE(array->containsObject(&other));
    EXPECT_EQ(array->lastObject(), nullptr);
    array->removeObject(&other);  // absent: nothing happens
    // A count still at 1 shows that removeObject did not release an object it never held.
    EXPECT_EQ(other.retainCount(), 1u);
}

TEST_F(ArrayTest, InsertAndRemoveKeepOrder) {
    CCArray* array = CCArray::create();
    CCObject a, b, c;
    array->addObject(&a);
    array->addObject(&c);
    // Inserting at index 1 shifts c to index 2, giving a, b, c.
    array->insertObject(&b, 1);
    ASSERT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(1), &b);
    // Removing index 0 shifts the rest down, so b becomes first and c stays last.
    array->removeObjectAtIndex(0);
    EXPECT_EQ(array->objectAtIndex(0), &b);
    EXPECT_EQ(array->lastObject(), &c);
    // Emptied before a, b and c, which live on the stack, go out of scope.
    array->removeAllObjects();
}

TEST_F(ArrayTest, CreateWithObjectsStopsAtNull) {
    // A leading null means no objects, and the factory answers null instead of an empty array.
    EXPECT_EQ(CCArray::createWithObjects(nullptr), nullptr);
    CCObject a, b;
    CCArray* array = CCArray::createWithObjects(&a, &b, nullptr);
    ASSERT_EQ(array->count(), 2u);
    EXPECT_EQ(array->objectAtIndex(0), &a);
    EXPECT_EQ(array->objectAtIndex(1), &b);
    // 2 is the stack object's own count plus the array's retain.
    EXPECT_EQ(a.retainCount(), 2u);
    array->removeAllObjects();
}

TEST_F(ArrayTest, ReplacingAnElementByItselfKeepsItAlive) {
    CCArray* array = CCArray::create();
    auto* object = new TrackedObject(&log, "a");
    array->addObject(object);
    object->release();
    // The array is the object's only owner here. If the old value were released before the new one
    // is retained, the object would be destroyed; the empty log shows it survived.
    array->replaceObjectAtIndex(0, object);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(array->objectAtIndex(0), object);
    EXPECT_EQ(array->count(), 1u);

    auto* other = new TrackedObject(&log, "b");
    // A different object replaces it, and the old one had only the array's reference, so "a" is
    // destroyed and logged.
    array->replaceObjectAtIndex(0, other);
    // After this the array holds the only reference to other, and that reference goes when the
    // pool frees the array.
    other->release();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(array->objectAtIndex(0), other);
}

TEST_F(ArrayTest, CopyMakesDistinctElements) {
    CCArray* array = CCArray::create();
    auto* one = new Named("one");
    array->addObject(one);
    one->release();
    // copy() answers an owned array, released at the end, whose elements come from each element's
    // copyWithZone.
    auto* copy = static_cast<CCArray*>(array->copy());
    ASSERT_EQ(copy->count(), 1u);
    auto* copied = static_cast<Named*>(copy->objectAtIndex(0));
    EXPECT_NE(copied, one);
    EXPECT_EQ(copied->text, "one");
    // A count of 1 means the copy array holds the only reference to its new element; the original
    // still at 1 shows the copy did not retain it.
    EXPECT_EQ(copied->retainCount(), 1u);
    EXPECT_EQ(one->retainCount(), 1u);
    EXPECT_EQ(copy->capacity(), 1u);
    copy->release();
}

TEST_F(ArrayTest, RangeForWalksInOrder) {
    CCObject a, b;
    CCArray* array = CCArray::createWithObjects(&a, &b, nullptr);
    // begin() and end() let standard iterator-range constructors walk the elements in index order.
    std::vector<CCObject*> seen(array->begin(), array->end());
    EXPECT_EQ(seen, (std::vector<CCObject*>{&a, &b}));
    array->removeAllObjects();
}

// The C array grows as soon as it is full: after one append into capacity 1, num is 1 and max has
// already doubled to 2.
TEST(CArray, AppendDoublesRightAfterFilling) {
    ccCArray* array = ccCArrayNew(1);
    int value = 0;
    ccCArrayAppendValueWithResize(array, &value);
    EXPECT_EQ(array->num, 1u);
    EXPECT_EQ(array->max, 2u);
    EXPECT_TRUE(ccCArrayContainsValue(array, &value));
    ccCArrayRemoveValue(array, &value);
    EXPECT_EQ(array->num, 0u);
    ccCArrayFree(array);
    // The pointer is nulled in the caller, so ccCArrayFree takes its argument by reference.
    EXPECT_EQ(array, nullptr);
}

TEST_F(ArrayTest, SetHoldsOneReferencePerMember) {
    // Made with new so the test can release it and watch its members being released.
    CCSet* set = new CCSet();
    CCObject a;
    set->addObject(&a);
    // A second add of the same member is ignored: the count stays 1 and only one retain is taken.
    set->addObject(&a);
    EXPECT_EQ(set->count(), 1);
    EXPECT_EQ(a.retainCount(), 2u);
    CCObject outsider;
    // Removing a non-member leaves its count untouched.
    set->removeObject(&outsider);
    EXPECT_EQ(outsider.retainCount(), 1u);
    // Destroying the set releases a once, back to its own count of 1.
    set->release();
    EXPECT_EQ(a.retainCount(), 1u);
}

TEST_F(ArrayTest, SetReleaseAllObjectsDropsEveryReferenceOnce) {
    auto* set = new CCSet();
    auto* a = new TrackedObject(&log, "a");
    auto* b = new TrackedObject(&log, "b");
    set->addObject(a);
    set->addObject(b);
    // b gets an extra reference so it outlives releaseAllObjects, while a is left with only the
    // set's.
    b->retain();
    a->release();
    b->release();

    // Drops each member's reference once and empties the set, so a is destroyed and b falls back
    // to 1.
    set->releaseAllObjects();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(b->retainCount(), 1u);
    EXPECT_EQ(set->count(), 0);
    set->release();  // must not release the former members again
    EXPECT_EQ(b->retainCount(), 1u);
    b->release();
}

// Members come out sorted by pointer value whatever the insertion order; adding them in reverse
// keeps insertion order from passing for sorted order.
TEST_F(ArrayTest, SetIteratesByAddress) {
    std::vector<CCObject*> objects;
    for (int i = 0; i < 8; ++i) objects.push_back(new CCObject());
    CCSet set;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) set.addObject(*it);
    std::vector<CCObject*> seen(set.begin(), set.end());
    std::sort(objects.begin(), objects.end());
    EXPECT_EQ(seen, objects);

    // The mutable copy retains each member again: the object's own count, the original set and the
    // copy make 3.
    CCSet* copy = set.mutableCopy();
    EXPECT_EQ(objects[0]->retainCount(), 3u);
    copy->release();
    // Each member is first removed from the set, which drops the set's retain, and then released
    // once more to destroy it.
    for (CCObject* object : objects) set.removeObject(object), object->release();
}
