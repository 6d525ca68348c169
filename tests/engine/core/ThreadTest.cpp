#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCThread.h"
#include "tests/support/TrackedObject.h"

#include <gtest/gtest.h>

#include <thread>

using namespace engine2d;
using testsupport::TrackedObject;

TEST(Thread, WorkerPoolGivesUpItsObjectsWhenThePassEnds) {
    std::vector<std::string> log;
    std::thread worker([&log] {
        CCThread thread;
        thread.createAutoreleasePool();
        thread.getAutoreleasePool()->addObject(new TrackedObject(&log, "parsed"));
        EXPECT_TRUE(log.empty());
    });
    worker.join();
    EXPECT_EQ(log, std::vector<std::string>{"parsed"});
}
