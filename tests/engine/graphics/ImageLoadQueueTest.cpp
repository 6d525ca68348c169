// The texture cache's worker threads on their own: requests in, results out, on any thread.

#include "engine/graphics/ImageLoadQueue.h"
#include "tests/support/ImageEncoders.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

using engine2d::FileSource;
using engine2d::ImageLoadQueue;

namespace {

// A read of PNG bytes made in memory, held until the gate opens when it is given one.
struct Gate {
    // The one mutex guards both open and waiting, and the one condition variable signals two
    // things: that a reader has arrived, and that the gate has opened.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int waiting = 0;

    // Runs inside a request's read, so on whichever thread performs that read. It counts the
    // caller, wakes any waitForWaiting, and then blocks until openNow has run.
    void pass() {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    // Returns once count calls to pass have begun. With two workers and two gated requests,
    // waitForWaiting(2) means both workers are stuck inside reads.
    void waitForWaiting(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return waiting >= count; });
    }
    // The flag is set under the lock and the notify comes after the lock is released. open never
    // goes back to false, so any later pass returns at once.
    void openNow() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

// Key and name are the same, and the PNG is width by 1 pixel. A result's decoded width therefore
// shows which request produced it.
ImageLoadQueue::Request request(const std::string& key, int width, Gate* gate = nullptr) {
    ImageLoadQueue::Request made;
    made.key = key;
    made.name = key;
    made.format = engine2d::kCCImageFormatPNG;
    const testsupport::Bytes png = testsupport::solidPng(width, 1);
    // png is captured by value, so the lambda outlives this function. Each call copies the bytes
    // into a new array of exactly png.size() bytes.
    made.read = [png, gate] {
        if (gate != nullptr) gate->pass();
        FileSource::FileRead read;
        read.bytes.reset(new unsigned char[png.size()]);
        std::memcpy(read.bytes.get(), png.data(), png.size());
        read.size = static_cast<unsigned long>(png.size());
        return read;
    };
    return made;
}

}  // namespace

// Request "pi" has width i. Results are taken for the even keys only, from 24 down to 2, which is
// the reverse of push order. Whichever worker decoded each one, every result must carry its own
// width.
TEST(ImageLoadQueueThreads, EveryRequestGivesOneResultWhateverOrderItIsTakenIn) {
    ImageLoadQueue queue(2);
    constexpr int kCount = 24;
    for (int i = 1; i <= kCount; ++i) queue.push(request("p" + std::to_string(i), i));
    for (int i = kCount; i >= 1; i -= 2) {
        const std::unique_ptr<ImageLoadQueue::Result> result = queue.take("p" + std::to_string(i));
        ASSERT_NE(result, nullptr) << i;
        EXPECT_TRUE(result->decoded) << i;
        EXPECT_EQ(result->image.width, static_cast<std::uint32_t>(i));
    }
    // The twelve odd keys were never taken, so after waiting they must all come out of
    // popFinished, and the loop ends at a null result.
    queue.waitUntilDecoded();
    int others = 0;
    while (std::unique_ptr<ImageLoadQueue::Result> result = queue.popFinished()) {
        // For example "p13" gives substr(1) = "13", and 13 % 2 == 1.
        EXPECT_EQ(std::stoi(result->key.substr(1)) % 2, 1) << result->key;
        ++others;
    }
    EXPECT_EQ(others, kCount / 2);
    EXPECT_TRUE(queue.empty());
    // popFinished has already handed out p1, so a second take for it finds nothing.
    EXPECT_EQ(queue.take("p1"), nullptr) << "taken once";
}

// Stopping lets the reads under way end and joins the workers; what is still queued is decoded
// by whoever takes it.
TEST(ImageLoadQueueThreads, StoppingJoinsTheWorkersAndLeavesTheQueueToTake) {
    Gate gate;
    ImageLoadQueue queue(2);
    queue.push(request("held1", 3, &gate));
    queue.push(request("held2", 5, &gate));
    // Both workers are blocked in gated reads before "queued" is pushed, so it is pushed while no
    // worker is free.
    gate.waitForWaiting(2);
    queue.push(request("queued", 7));
    // The gate is opened from another thread while stop runs. The blocked reads can then finish
    // and stop can join the workers.
    std::thread opener([&gate] { gate.openNow(); });
    queue.stop();
    opener.join();
    queue.waitUntilDecoded();  // stopped: returns at once
    const std::unique_ptr<ImageLoadQueue::Result> queued = queue.take("queued");
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->image.width, 7u);
    const std::unique_ptr<ImageLoadQueue::Result> held = queue.take("held2");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->image.width, 5u);
}

// load is called statically here, with no queue, and runs the read and decode on the calling
// thread.
TEST(ImageLoadQueueTest, AReadThatFailsOrBytesThatDoNotDecodeSayWhy) {
    ImageLoadQueue::Request missing;
    missing.key = "missing.png";
    // A read that returns no bytes, only a log tag and line. The test expects both carried into
    // the result and decoded set to false.
    missing.read = [] {
        FileSource::FileRead read;
        read.logTag = "archive";
        read.logLine = "cannot read 'missing.png'";
        return read;
    };
    const auto notRead = ImageLoadQueue::load(missing);
    EXPECT_FALSE(notRead->decoded);
    EXPECT_EQ(notRead->readLogTag, "archive");
    EXPECT_EQ(notRead->readLogLine, "cannot read 'missing.png'");

    ImageLoadQueue::Request garbage;
    garbage.key = "garbage.png";
    // These four bytes read successfully but are not a PNG. readLogTag stays empty, and the
    // explanation comes from image.failure instead.
    garbage.read = [] {
        FileSource::FileRead read;
        read.bytes.reset(new unsigned char[4]{'j', 'u', 'n', 'k'});
        read.size = 4;
        return read;
    };
    const auto notDecoded = ImageLoadQueue::load(garbage);
    EXPECT_FALSE(notDecoded->decoded);
    EXPECT_TRUE(notDecoded->readLogTag.empty());
    EXPECT_FALSE(notDecoded->image.failure.empty());
}
