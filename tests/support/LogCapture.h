#pragma once

#include "engine/base/CCLog.h"

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// A failed read logs its own line from the file layer ("files", "archive"); tests of a loader
// above it look at the loader's line.
inline bool isFileLayerTag(const std::string& tag) { return tag == "files" || tag == "archive"; }

// Takes every line of the engine's logger while it lives (any thread), then gives the logger
// its previous sink back.
class LogCapture {
public:
    struct Line {
        engine2d::LogLevel level;
        std::string tag;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    // "tag: message" of every line, in order.
    std::vector<std::string> texts() const;
    // Every line as "tag: message", each ended by a line feed.
    std::string text() const;
    // Lines of the tag whose message contains the part.
    int count(const std::string& tag, const std::string& part = {}) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    engine2d::LogSink previous_;
};

}  // namespace testsupport
