/*
 * Tests the logging entry points by installing a capturing sink with ccSetLogSink, logging with
 * printf-style formatting, and putting the previous sink back before any assertion. The restore
 * comes first so that an ASSERT that returns early cannot leave a lambda installed that refers to
 * this test's dead locals.
 */
#include "engine/base/CCLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine2d::LogLevel;

struct Captured {
    LogLevel level;
    std::string tag;
    std::string message;
};

TEST(Log, SinkReceivesTaggedMessagesAtOrAboveTheLevel) {
    std::vector<Captured> lines;
    auto previous = engine2d::ccSetLogSink([&](LogLevel level, const char* tag, const char* message) {
        lines.push_back({level, tag, message});
    });
    // The test expects exactly one captured line, so this Debug call must be filtered out before
    // it reaches the sink.
    engine2d::ccLog(LogLevel::Debug, "texture", "dropped below the default level");
    engine2d::ccLog(LogLevel::Warning, "texture", "cannot decode '%s': %s", "a.png", "truncated data");
    engine2d::ccSetLogSink(std::move(previous));

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].tag, "texture");
    EXPECT_EQ(lines[0].message, "cannot decode 'a.png': truncated data");
}

TEST(Log, LongMessagesAreCut) {
    std::string received;
    auto previous = engine2d::ccSetLogSink(
        [&](LogLevel, const char*, const char* message) { received = message; });
    const std::string longText(engine2d::kMaxLogLength * 2, 'x');
    engine2d::ccLog(LogLevel::Error, "test", "%s", longText.c_str());
    engine2d::ccSetLogSink(std::move(previous));
    // The expected length is kMaxLogLength - 1 characters, one short of the limit.
    EXPECT_EQ(received.size(), static_cast<size_t>(engine2d::kMaxLogLength - 1));
}

}  // namespace
