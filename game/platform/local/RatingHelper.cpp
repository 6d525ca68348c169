/*
 * Shows the rating prompt once per application version. isNeedRate compares the bundle version
 * with the one stored in the user defaults, and stores a version it has not seen before as not
 * rated. customRate opens the rating page and stores the current version as rated.
 */
#include "game/platform/local/RatingHelper.h"

#include "game/platform/local/LocalServiceSettings.h"

#include "engine/platform/sdl/PlatformServices.h"

namespace Brivel::local {
namespace {

constexpr const char* kAppIdPlaceholder = "APP_ID";

std::string bundleVersion() { return settingString("bundle-version"); }

void rememberVersion(const std::string& version, bool rated) {
    engine2d::setUserDefaultString(RatingHelper::kCurrentVersionKey, version.c_str());
    engine2d::setUserDefaultInteger(RatingHelper::kRatedCurrentVersionKey, rated ? 1 : 0);
}

}  // namespace

bool RatingHelper::isNeedRate() {
    const std::string version = bundleVersion();
    if (engine2d::getUserDefaultString(kCurrentVersionKey) == version) {
        return engine2d::getUserDefaultInteger(kRatedCurrentVersionKey) == 0;
    }
    rememberVersion(version, false);
    return true;
}

void RatingHelper::customRate() {
    engine2d::openURL(ratingPageAddress().c_str());
    rememberVersion(bundleVersion(), true);
}

std::string RatingHelper::ratingPageAddress() {
    std::string address = settingString("rating-url");
    const auto placeholder = address.find(kAppIdPlaceholder);
    // Only the first "APP_ID" is replaced, with the store id in decimal. An address without it is
    // returned unchanged.
    if (placeholder != std::string::npos) {
        address.replace(placeholder, std::string(kAppIdPlaceholder).size(),
                        std::to_string(settingInt("store-app-id")));
    }
    return address;
}

}  // namespace Brivel::local
