/*
 * Collects the engine's log lines for as long as the object lives by installing its own sink, and
 * puts the previous sink back on destruction. The sink appends under a mutex, so lines from any
 * thread are kept. Every reader takes a copy under the same lock.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture() {
    previous_ = engine2d::ccSetLogSink([this](engine2d::LogLevel level, const char* tag, const char* message) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, tag, message});
    });
}

LogCapture::~LogCapture() { engine2d::ccSetLogSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::string LogCapture::text() const {
    std::string all;
    for (const std::string& line : texts()) all += line + "\n";
    return all;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (const Line& line : lines()) out.push_back(line.tag + ": " + line.message);
    return out;
}

// A line counts when its tag is equal and `part` appears anywhere in the message, so an empty
// `part` counts every line of that tag.
int LogCapture::count(const std::string& tag, const std::string& part) const {
    const std::vector<Line> all = lines();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Line& line) {
        return line.tag == tag && line.message.find(part) != std::string::npos;
    }));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace testsupport
