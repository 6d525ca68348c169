/*
 * Implements the foundation's OutsideServices by forwarding each call to the Brivel free function
 * of the same name, turning std::string arguments into C strings. The Game Center calls also pass
 * SdkGlue::shared().
 */
#include "game/platform/OutsideServicesBridge.h"

#include "game/platform/AnalyticsBridge.h"
#include "game/platform/GameCenterBridge.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/ShareBridge.h"

namespace Brivel {

void OutsideServicesBridge::reportAchievement(const std::string& identifier) {
    // The c_str pointer lives only as long as identifier, which is the duration of this call.
    Brivel::reportAchievement(SdkGlue::shared(), identifier.c_str(), true);
}

void OutsideServicesBridge::reportScore(int value, const std::string& category) {
    Brivel::reportScore(SdkGlue::shared(), value, category.c_str());
}

void OutsideServicesBridge::logEventWithLabel(const std::string& event, const std::string& label,
                                              int count) {
    Brivel::logEventWithLabel(event.c_str(), label.c_str(), count);
}

void OutsideServicesBridge::logEventWithAttributes(
    const std::string& event, const std::map<std::string, std::string>& attributes) {
    // The attribute map is passed on by reference, without conversion.
    Brivel::logEventWithAttributes(event.c_str(), attributes);
}

int OutsideServicesBridge::getOnlineConfigInt(const std::string& key, int defaultValue) {
    return Brivel::getOnlineConfigInt(key.c_str(), defaultValue);
}

std::string OutsideServicesBridge::getOnlineConfigString(const std::string& key) {
    return Brivel::getOnlineConfigString(key.c_str());
}

// Both feature checks return the Brivel functions' answers unchanged.
bool OutsideServicesBridge::hasFeatureA() { return Brivel::hasFeatureA(); }

bool OutsideServicesBridge::hasFeatureB() { return Brivel::hasFeatureB(); }

}  // namespace Brivel
