/*
 * Exercises reference counting and autorelease pools. Each object starts with one reference,
 * autorelease queues it once more in the current pool of the shared CCPoolManager, and popping a
 * pool releases each queued entry. The fixture purges the manager and pushes a fresh pool around
 * every test, so pool counts start from a known state. A TrackedObject name appearing in the log
 * is how the tests observe that the object was destroyed.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCObject.h"
#include "tests/support/TrackedObject.h"

#include <gtest/gtest.h>

using namespace engine2d;
using testsupport::TrackedObject;

namespace {

class ObjectTest : public ::testing::Test {
protected:
    // Only the test's own pool: the director, once an earlier test made it, keeps one too.
    void SetUp() override {
        CCPoolManager::purgePoolManager();
        CCPoolManager::sharedPoolManager()->push();
    }
    void TearDown() override { CCPoolManager::purgePoolManager(); }
    std::vector<std::string> log;
};

struct Counter : CCObject {
    int ticks = 0;
    void tick(float) { ++ticks; }
};

}  // namespace

TEST_F(ObjectTest, NewObjectHasOneReferenceAndTheNextId) {
    auto* first = new CCObject();
    auto* second = new CCObject();
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(first->autoreleaseCount(), 0u);
    // Ids are handed out in creation order, one apart.
    EXPECT_EQ(second->objectId(), first->objectId() + 1);
    EXPECT_EQ(first->scriptId(), 0);
    first->release();
    second->release();
}

TEST_F(ObjectTest, TwiceAutoreleasedObjectLivesUntilTheFrameEnds) {
    auto* object = new TrackedObject(&log, "a");
    // Two autoreleases take two references, so one extra is added, and the pop releases both.
    object->retain();
    object->autorelease();
    object->autorelease();
    EXPECT_EQ(object->autoreleaseCount(), 2u);
    EXPECT_TRUE(log.empty());
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(ObjectTest, RetainedObjectSurvivesThePop) {
    auto* object = new TrackedObject(&log, "a");
    object->autorelease();
    object->retain();
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(object->retainCount(), 1u);
    // The pop gave up the autorelease's reference, leaving only the retain.
    EXPECT_EQ(object->autoreleaseCount(), 0u);
    object->release();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ObjectTest, DestroyingAPooledObjectRemovesEveryOccurrence) {
    auto* object = new TrackedObject(&log, "a");
    object->retain();
    object->autorelease();
    object->autorelease();  // count 2, pooled twice
    CCAutoreleasePool* pool = CCPoolManager::sharedPoolManager()->getCurrentPool();
    EXPECT_EQ(pool->count(), 2u);
    // The last release destroys the object, and both pool entries must go with it, or the pop
    // below would release freed memory.
    object->release();
    object->release();
    EXPECT_EQ(pool->count(), 0u);
    CCPoolManager::sharedPoolManager()->pop();  // must not touch the destroyed object
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ObjectTest, PopWithOnePoolKeepsItAndWithTwoDestroysTheTop) {
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    CCAutoreleasePool* bottom = manager->getCurrentPool();
    (new CCObject())->autorelease();
    // The bottom pool is kept: popping it only drains the objects it holds.
    manager->pop();
    EXPECT_EQ(manager->getCurrentPool(), bottom);
    EXPECT_EQ(bottom->count(), 0u);

    manager->push();
    EXPECT_EQ(manager->poolCount(), 2u);
    (new TrackedObject(&log, "top"))->autorelease();
    manager->pop();
    EXPECT_EQ(log, std::vector<std::string>{"top"});
    EXPECT_EQ(manager->poolCount(), 1u);
    EXPECT_EQ(manager->getCurrentPool(), bottom);
}

TEST_F(ObjectTest, AutoreleaseWithoutAPoolPushesOne) {
    // With no pool left, autorelease must create one on the shared manager.
    CCPoolManager::purgePoolManager();
    auto* object = new TrackedObject(&log, "a");
    object->autorelease();
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->poolCount(), 1u);
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ObjectTest, PurgeReleasesWhatThePoolsHold) {
    (new TrackedObject(&log, "a"))->autorelease();
    CCPoolManager::sharedPoolManager()->push();
    (new TrackedObject(&log, "b"))->autorelease();
    // Purging releases the objects in every pool, not only in the top one.
    CCPoolManager::purgePoolManager();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ObjectTest, DefaultCopyIsNullAndEqualityIsIdentity) {
    CCObject a;
    CCObject b;
    // The base copy returns null, and isEqual compares addresses.
    EXPECT_EQ(a.copy(), nullptr);
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&b));
}

TEST_F(ObjectTest, SelectorsCallTheSubclassMember) {
    Counter counter;
    CCScheduleSelector selector = scheduleSelector(&Counter::tick);
    CCObject* target = &counter;
    (target->*selector)(0.5f);
    EXPECT_EQ(counter.ticks, 1);
    EXPECT_TRUE(selector == scheduleSelector(&Counter::tick));
}

TEST_F(ObjectTest, CreateWithDestroysTheObjectWhenInitFails) {
    // When the init callback returns false, ccCreateWith destroys the object and returns null, and
    // nothing is left in the pool.
    CCObject* failed = ccCreateWith(new TrackedObject(&log, "x"), [](TrackedObject*) { return false; });
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->getCurrentPool()->count(), 0u);
}
