#include "game/platform/local/LocalServiceSettings.h"

#include "game/platform/local/ServiceKeys.h"

#include "engine/platform/sdl/PlatformSettings.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

#ifndef BRIVEL_BUNDLE_VERSION
// The bundle-version default when the build does not define this.
#define BRIVEL_BUNDLE_VERSION "1.0.0"
#endif

namespace Brivel::local {
namespace {

using engine2d::platform::PlatformSettings;
using engine2d::platform::SettingInfo;
using engine2d::platform::SettingType;

// Every key the game reads from the online configuration.
constexpr const char* kOnlineKeys[] = {
    "SPMaxShow",     "SPMinShow",          "SPPauseLevel",      "SPPauseCount",
    "RateLevel",     "RateDeltaDay",       "ShareDeltaDay",     "YoukuVideoURL",
    "LevelUpGetCoinK", "StageClearGetCoinK", "MissionShowPercent", "FastBuyK",
    "BV2StoreURL",   "Gambling",           "StoreShareText",    "FastBuy",
    "MaxInterval",   "MinInterval",        "maxLevel",          "SPShowAtLevelCard",
    "SPShowAtPauseUI", "SPShowAtEndFrame"};

// Turns an online key into its setting name: FastBuy becomes online-FastBuy.
constexpr const char* kOnlinePrefix = "online-";
// An hour: longer than any wait worth trying, and every answer still comes.
constexpr double kLongestServiceDelay = 3600;

// Fills a row with a zero sixth field and no choices unless given; the service-delay row is
// written out in full because it also passes kLongestServiceDelay.
SettingInfo row(const char* name, SettingType type, const char* value, const char* help,
                bool secret = false, const char* choices = nullptr) {
    return {name, type, value, help, secret, 0, choices};
}

std::vector<SettingInfo> serviceRows() {
    using T = SettingType;
    // The rows passing true for secret are the outside clients' identifiers and keys.
    std::vector<SettingInfo> rows = {
        {"service-delay", T::Double, "0.8",
         "seconds the local stand-ins of outside services take to answer", false, 0, nullptr,
         kLongestServiceDelay},
        row("store-payments-allowed", T::Bool, "true", "the local store lets the player pay"),
        row("store-purchase-result", T::String, "purchased",
            "what a purchase in the local store ends with", false, "purchased|failed|cancelled"),
        row("gamecenter-authenticated", T::Bool, "true",
            "the local Game Center logs the player in"),
        row("gamecenter-reports-fail", T::Bool, "false",
            "the local Game Center refuses score and achievement reports"),
        row("match-result", T::String, "failed",
            "what a search of the local matchmaker ends with", false, "found|failed|cancelled"),
        row("match-players", T::Int, "1", "remote players in a match the local matchmaker finds"),
        row("share-response-code", T::Int, "200",
            "response code of the local share sheet (200: shared)"),
        row("store-app-id", T::Int, "700000001", "the application's numeric store identifier"),
        row("rating-url", T::String, "https://apps.example.com/app/idAPP_ID?action=write-review",
            "the store's rating page; APP_ID becomes store-app-id"),
        row("bundle-version", T::String, BRIVEL_BUNDLE_VERSION,
            "the application version the rating helper compares"),
        row("ad-network-fill", T::Bool, "true", "the local interstitial network has ads"),
        row("ad-aggregator-fill", T::Bool, "true", "the local interstitial aggregator has ads"),
        row("offerwall-points", T::Int, "0", "points the local offer wall reports as earned"),
        row("analytics-app-key", T::String, "5233d8131cef3467aeaa1505",
            "app key of the analytics client", true),
        row("share-app-key", T::String, "5c7266723196521acde999c7",
            "app key of the social-share client", true),
        row("wechat-app-id", T::String, "wx3f9a6c2e81d4b705",
            "application identifier of the WeChat client", true),
        row("ad-publisher-id", T::String, "a14f2c9e7d31b08e5f",
            "publisher identifier of the interstitial network", true),
        row("ad-placement-id", T::String, "brivel-interstitial-0001",
            "placement identifier of the interstitial network", true),
        row("ad-aggregator-key", T::String, "SDK20131209a7c4e1f0b92d58e3c6a71",
            "key of the interstitial aggregator", true),
        row("offerwall-app-key", T::String, "9C13834BFDCD8793", "app key of the offer wall",
            true),
    };
    // Names live as long as the settings table.
    static auto* names = new std::deque<std::string>();
    // A deque keeps each string at its address as more are added, and the leaked heap copy
    // outlives the table, so the c_str pointers in the rows stay valid.
    for (const char* key : kOnlineKeys) {
        names->push_back(kOnlinePrefix + std::string(key));
        rows.push_back(row(names->back().c_str(), T::String, "",
                           "value of this key in the online configuration; empty: none"));
    }
    return rows;
}

// Registers before every read, so a getter used before the command line is parsed still finds its
// row.
PlatformSettings& settings() {
    registerLocalServiceSettings();
    return PlatformSettings::shared();
}

}  // namespace

void registerLocalServiceSettings() {
    static std::once_flag once;
    // call_once makes later calls do nothing, even from another thread.
    std::call_once(once, [] { PlatformSettings::addSettings(serviceRows()); });
}

// Read afresh on each call and narrowed from double to float.
float serviceDelay() { return static_cast<float>(settings().getDouble("service-delay")); }

std::string settingString(const char* name) { return settings().getString(name); }

int settingInt(const char* name) { return settings().getInt(name); }

bool settingBool(const char* name) { return settings().getBool(name); }

// "FastBuy" reads online-FastBuy and gives nothing when that is empty; a key outside kOnlineKeys
// gives nothing without touching the settings.
std::optional<std::string> onlineConfigValue(const std::string& key) {
    for (const char* known : kOnlineKeys) {
        if (key != known) continue;
        std::string value = settings().getString(kOnlinePrefix + key);
        if (value.empty()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// Compares only the leading decimal number of each text: "10.3" against "6.0" is 10.3 >= 6.0,
// true; "6.0.1" reads as 6.0, and text with no number reads as 0.
bool systemVersionAtLeast(const char* version) {
    return std::strtod(settings().getString("system-version").c_str(), nullptr) >=
           std::strtod(version, nullptr);
}

// Each goes through settingString, so a command line, environment or file value replaces the
// default above.
std::string analyticsAppKey() { return settingString("analytics-app-key"); }
std::string shareAppKey() { return settingString("share-app-key"); }
std::string weChatAppId() { return settingString("wechat-app-id"); }
std::string adPublisherId() { return settingString("ad-publisher-id"); }
std::string adPlacementId() { return settingString("ad-placement-id"); }
std::string adAggregatorKey() { return settingString("ad-aggregator-key"); }
std::string offerWallAppKey() { return settingString("offerwall-app-key"); }

}  // namespace Brivel::local
