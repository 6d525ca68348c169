#pragma once

#include <map>
#include <string>

namespace Brivel {

class SdkGlue;

// The analytics client and its online configuration. Fire and forget; main thread only.

// Starts the client with the app key, then asks it to update the online configuration.
void startAnalytics(const char* appKey);
void logEvent(const char* event);
void logEventWithLabel(const char* event, const char* label, int count);
void logEventWithAttributes(const char* event,
                            const std::map<std::string, std::string>& attributes);

// The configuration value of the key; empty when the client has none.
std::string getOnlineConfigString(const char* key);
// The value's leading decimal integer as atoi reads it ("1x" gives 1, "abc" 0); the default
// when the value is empty.
int getOnlineConfigInt(const char* key, int defaultValue);

// The client's feedback screen for the analytics app key.
void showFeedback(SdkGlue* glue);

}  // namespace Brivel
