/*
 * Keeps the analytics session on the device: starting writes a session record, and each accepted
 * event writes one record to kAdRecordFile's sibling kAnalyticsRecordFile. Configuration reads go
 * to the online settings. Events are accepted only after a start with a non-empty key; before
 * that, each one is dropped with a warning. Feedback and configuration updates only log.
 */
#include "game/platform/local/AnalyticsClient.h"

#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/SentRecords.h"

#include "engine/base/CCLog.h"

namespace Brivel::local {

using engine2d::LogLevel;

AnalyticsClient& AnalyticsClient::shared() {
    // Never deleted, so calls from other static destructors still find it.
    static auto* client = new AnalyticsClient();  // lives through static destruction
    return *client;
}

void AnalyticsClient::startWithAppKey(const std::string& appKey) {
    // Returns without touching started_, so an earlier successful start stays in effect.
    if (appKey.empty()) {
        engine2d::ccLog(LogLevel::Warning, "analytics", "no app key: the client stays stopped");
        return;
    }
    started_ = true;
    Json::Value record;
    record["session"] = "start";
    recordSent(kAnalyticsRecordFile, std::move(record));
}

void AnalyticsClient::updateOnlineConfig() {
    engine2d::ccLog(LogLevel::Debug, "analytics", "online configuration read from the settings");
}

// Logs one warning for each event dropped while stopped and answers whether the client is started.
bool AnalyticsClient::acceptsEvents(const std::string& name) const {
    if (!started_) {
        engine2d::ccLog(LogLevel::Warning, "analytics", "event '%s' before the start: dropped",
                        name.c_str());
    }
    return started_;
}

void AnalyticsClient::event(const std::string& name) {
    if (!acceptsEvents(name)) return;
    Json::Value record;
    record["event"] = name;
    recordSent(kAnalyticsRecordFile, std::move(record));
}

void AnalyticsClient::event(const std::string& name, const std::string& label, int count) {
    if (!acceptsEvents(name)) return;
    Json::Value record;
    record["event"] = name;
    record["label"] = label;
    // Stored as given; the store's purchase log passes 1.
    record["count"] = count;
    recordSent(kAnalyticsRecordFile, std::move(record));
}

void AnalyticsClient::event(const std::string& name,
                            const std::map<std::string, std::string>& attributes) {
    if (!acceptsEvents(name)) return;
    Json::Value record;
    record["event"] = name;
    // Always an object, even for an empty map, which gives an empty "attributes" object.
    Json::Value& values = record["attributes"] = Json::Value(Json::objectValue);
    for (const auto& [key, value] : attributes) values[key] = value;
    recordSent(kAnalyticsRecordFile, std::move(record));
}

// Needs no started session; it answers whatever the online settings hold.
std::optional<std::string> AnalyticsClient::configParam(const std::string& key) const {
    return onlineConfigValue(key);
}

void AnalyticsClient::showFeedback(const std::string& appKey) {
    // An empty key opens nothing, not even the log line.
    if (appKey.empty()) return;
    engine2d::ccLog(LogLevel::Info, "analytics", "the feedback screen would open here");
}

}  // namespace Brivel::local
