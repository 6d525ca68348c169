#pragma once

#include "engine/base/CCLog.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Takes the engine's log lines ("tag: message") for its scope instead of printing them, and
// puts the previous sink back at the end.
class CapturedLog {
public:
    CapturedLog()
        : previous_(engine2d::ccSetLogSink(
              [this](engine2d::LogLevel, const char* tag, const char* message) {
                  std::lock_guard lock(mutex_);
                  lines_.push_back(std::string(tag) + ": " + message);
              })) {}
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    ~CapturedLog() { engine2d::ccSetLogSink(std::move(previous_)); }

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Every line, each ended by a line feed.
    std::string text() const {
        std::string all;
        for (const std::string& line : lines()) all += line + "\n";
        return all;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine2d::LogSink previous_;
};

}  // namespace testsupport
