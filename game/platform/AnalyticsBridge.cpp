/*
 * Thin wrappers that forward events and online-configuration lookups to the shared analytics
 * client, turning null C strings into empty ones on the way. The integer lookup is built on the
 * string lookup. An absent or empty value gives the caller's default, and any other text is parsed
 * with overflow clamped.
 */
#include "game/platform/AnalyticsBridge.h"

#include "game/platform/local/AnalyticsClient.h"
#include "game/platform/local/ServiceKeys.h"

#include "engine/base/CCLog.h"

#include <climits>
#include <cstdlib>

namespace Brivel {
namespace {

using local::AnalyticsClient;

// Null becomes the empty string, since a std::string cannot be built from a null pointer.
std::string text(const char* value) { return value != nullptr ? value : ""; }

// atoi without its undefined overflow: out-of-range values stop at the int limits.
int leadingInteger(const std::string& value) {
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    // strtoll saturates at the long long limits, so "9999999999" arrives here intact and becomes
    // INT_MAX.
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

}  // namespace

void startAnalytics(const char* appKey) {
    AnalyticsClient& client = AnalyticsClient::shared();
    client.startWithAppKey(text(appKey));
    client.updateOnlineConfig();
}

void logEvent(const char* event) { AnalyticsClient::shared().event(text(event)); }

void logEventWithLabel(const char* event, const char* label, int count) {
    AnalyticsClient::shared().event(text(event), text(label), count);
}

void logEventWithAttributes(const char* event,
                            const std::map<std::string, std::string>& attributes) {
    AnalyticsClient::shared().event(text(event), attributes);
}

std::string getOnlineConfigString(const char* key) {
    engine2d::ccLog(engine2d::LogLevel::Debug, "online config", "getConfigString:key:%s",
                    text(key).c_str());
    // A present but empty value is returned as it is, without the "Empty str" line, so callers
    // cannot tell it from a missing key.
    if (auto value = AnalyticsClient::shared().configParam(text(key))) return *value;
    engine2d::ccLog(engine2d::LogLevel::Debug, "online config", "Empty str");
    return {};
}

int getOnlineConfigInt(const char* key, int defaultValue) {
    const std::string value = getOnlineConfigString(key);
    // Only emptiness selects the default: "0" and text such as "abc" both give 0.
    return value.empty() ? defaultValue : leadingInteger(value);
}

// The glue argument is ignored, and the key comes from the local service keys, not from the one
// passed to startAnalytics.
void showFeedback(SdkGlue*) { AnalyticsClient::shared().showFeedback(local::analyticsAppKey()); }

}  // namespace Brivel
