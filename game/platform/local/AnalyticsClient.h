#pragma once

#include <map>
#include <optional>
#include <string>

namespace Brivel::local {

// The analytics client, kept locally: events go to kAnalyticsRecordFile, the online
// configuration is what the "online-<key>" settings hold, and the feedback screen is a log line.
// Main thread only.
class AnalyticsClient {
public:
    static AnalyticsClient& shared();

    // Opens a session with the app key; an empty key leaves the client stopped, and events sent
    // to a stopped client are dropped with one log line.
    void startWithAppKey(const std::string& appKey);
    bool isStarted() const { return started_; }
    void updateOnlineConfig();

    void event(const std::string& name);
    void event(const std::string& name, const std::string& label, int count);
    void event(const std::string& name, const std::map<std::string, std::string>& attributes);

    // The configuration value of the key, or nothing when the configuration has none.
    std::optional<std::string> configParam(const std::string& key) const;

    void showFeedback(const std::string& appKey);

    void stop() { started_ = false; }  // ends the session; tests start each from none

private:
    AnalyticsClient() = default;
    bool acceptsEvents(const std::string& name) const;

    bool started_ = false;
};

}  // namespace Brivel::local
