/*
 * Checks how CCThread gives a worker thread its own autorelease pool through the pool manager.
 * Objects autoreleased on a worker go into that pool, not the main thread's, and are released when
 * the pool drains. Anything retained before the drain survives and can be released from the main
 * thread. A TrackedObject's log entry is read as the moment it is destroyed. A last test checks
 * that object ids stay distinct across threads.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCThread.h"
#include "tests/support/TrackedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

using namespace engine2d;
using testsupport::TrackedObject;

namespace {

// Pushes a pool on the main thread so that mainPoolCount always has a current pool to count.
class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }

    // Run on the main thread, this counts only the main thread's current pool. The first test
    // shows that a worker's current pool is its own.
    static unsigned int mainPoolCount() { return CCPoolManager::sharedPoolManager()->getCurrentPool()->count(); }

    std::vector<std::string> log;
};

}  // namespace

// The log is copied inside the worker while its CCThread is still alive and found empty. The
// object is destroyed only once the CCThread goes out of scope at the end of the lambda.
TEST_F(ThreadTest, WorkerAutoreleasesIntoItsOwnPoolWhichEndsWithThePass) {
    (new TrackedObject(&log, "main"))->autorelease();
    std::vector<std::string> seenInPass;
    std::thread worker([this, &seenInPass] {
        CCThread thread;
        thread.createAutoreleasePool();
        CCPoolManager* manager = CCPoolManager::sharedPoolManager();
        EXPECT_EQ(manager->getCurrentPool(), thread.getAutoreleasePool());
        (new TrackedObject(&log, "parsed"))->autorelease();
        EXPECT_EQ(thread.getAutoreleasePool()->count(), 1u);
        seenInPass = log;
    });
    worker.join();
    EXPECT_TRUE(seenInPass.empty()) << "the object waits for the end of the pass";
    EXPECT_EQ(log, std::vector<std::string>{"parsed"});
    EXPECT_EQ(mainPoolCount(), 1u) << "the main thread's pool holds only its own object";
}

// The extra retain balances the pool's release. After the drain, the retain count is 1 and no
// autorelease is pending, so the main thread's release is the one that destroys the object.
TEST_F(ThreadTest, ObjectRetainedInThePassOutlivesItAndIsReleasedByTheMainThread) {
    TrackedObject* result = nullptr;
    std::thread worker([this, &result] {
        CCThread thread;
        thread.createAutoreleasePool();
        auto* object = new TrackedObject(&log, "result");
        object->autorelease();
        object->retain();  // handed over
        result = object;
    });
    worker.join();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(result->retainCount(), 1u);
    EXPECT_EQ(result->autoreleaseCount(), 0u);
    result->release();
    EXPECT_EQ(log, std::vector<std::string>{"result"});
}

// Each CCThread lives for one loop pass on the same OS thread. The log size is read right after
// the replacing pool is created, which shows the drain happens at replacement rather than at scope
// exit.
TEST_F(ThreadTest, PassesOneAfterAnotherEachDrainTheirOwnPool) {
    std::vector<std::size_t> afterPass;
    std::thread worker([this, &afterPass] {
        for (int pass = 0; pass < 3; ++pass) {
            CCThread thread;
            thread.createAutoreleasePool();
            (new TrackedObject(&log, "pass"))->autorelease();
            thread.createAutoreleasePool();  // a second pool replaces the first, which drains
            afterPass.push_back(log.size());
        }
    });
    worker.join();
    EXPECT_EQ(afterPass, (std::vector<std::size_t>{1, 2, 3}));
}

// With no pool created on the worker, the object is released when the thread ends, and the main
// thread's pool gains nothing.
TEST_F(ThreadTest, AutoreleaseOnAWorkerWithoutAPoolIsReleasedWhenTheThreadEnds) {
    std::thread worker([this] { (new TrackedObject(&log, "stray"))->autorelease(); });
    worker.join();
    EXPECT_EQ(log, std::vector<std::string>{"stray"});
    EXPECT_EQ(mainPoolCount(), 0u);
}

// The objects live on the stack and die each iteration, so the ids must stay distinct even after
// objects are destroyed. The set holds 4 × 2000 = 8000 ids only if no id repeats within or across
// threads.
TEST_F(ThreadTest, ObjectsMadeOnSeveralThreadsGetDistinctIds) {
    constexpr int kPerThread = 2000;
    std::vector<std::vector<std::uint32_t>> ids(4);
    std::vector<std::thread> workers;
    for (auto& list : ids) {
        workers.emplace_back([&list] {
            for (int i = 0; i < kPerThread; ++i) {
                CCObject object;
                list.push_back(object.objectId());
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::set<std::uint32_t> distinct;
    for (const auto& list : ids) {
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << "ids grow on each thread";
        distinct.insert(list.begin(), list.end());
    }
    EXPECT_EQ(distinct.size(), ids.size() * kPerThread);
}
