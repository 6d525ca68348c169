/*
 * Sets the layout globals from the game's three profiles, each tied by name to a platform device
 * profile. A screen profile sets the design size, its doubled pixel size, the layout metrics and
 * the artwork scale. A playfield profile then sets the playfield sizes and, for the phone and pad
 * but not the wide phone, replaces the artwork scale with one taken from its own design size.
 * Apply the screen before the playfield, since a screen profile applied later resets the scale.
 */
#include "game/foundation/DeviceProfiles.h"

#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/PlatformServices.h"

#include <algorithm>
#include <cassert>

namespace Brivel {

engine2d::CCSize gDesignSize;
engine2d::CCSize gDesignSizeInPixels;
engine2d::CCSize gPlayfieldDesignSize;
engine2d::CCSize gPlayfieldSize;
float gArtworkScale = 0.0f;
LayoutMetrics gLayoutMetrics;

namespace {

// What the game adds to one of the platform's device profiles.
struct GameProfile {
    const char* platformName;
    LayoutMetrics metrics;
    engine2d::CCSize playfieldSize;
    bool playfieldSetsArtworkScale;
};

const GameProfile kPhone = {"phone", {20, 6, 2, 1.6f}, {3360, 240}, true};
const GameProfile kWidePhone = {"phone4", {20, 6, 2, 1.6f}, {3360, 240}, false};
const GameProfile kPad = {"tablet", {13, 10, 2, 2.0f}, {2400, 260}, true};

engine2d::CCSize designSizeOf(const GameProfile& profile) {
    const auto* platform = engine2d::platform::DeviceProfile::named(profile.platformName);
    assert(platform != nullptr && "the platform has no device profile of this name");
    return platform->designSize;
}

float artworkScaleOf(const engine2d::CCSize& design) {
    // Takes the smaller ratio, so the artwork fits the design size in both directions.
    return std::min(design.width / kArtworkSize.width, design.height / kArtworkSize.height);
}

void applyScreen(const GameProfile& profile) {
    gDesignSize = designSizeOf(profile);
    // Dividing by 0.5 doubles each side: a 480-wide design is 960 pixels wide.
    gDesignSizeInPixels = engine2d::CCSize(gDesignSize.width / 0.5f, gDesignSize.height / 0.5f);
    gLayoutMetrics = profile.metrics;
    gArtworkScale = artworkScaleOf(gDesignSize);
}

void applyPlayfield(const GameProfile& profile) {
    gPlayfieldDesignSize = designSizeOf(profile);
    gPlayfieldSize = profile.playfieldSize;
    if (profile.playfieldSetsArtworkScale) gArtworkScale = artworkScaleOf(gPlayfieldDesignSize);
}

const GameProfile* deviceProfile() {
    if (engine2d::isPhoneDevice()) return engine2d::isFourInchPhone() ? &kWidePhone : &kPhone;
    if (engine2d::isPadDevice()) return &kPad;
    // Neither a phone nor a pad: the apply functions below leave every global as it was.
    return nullptr;
}

}  // namespace

void applyPhoneProfile() { applyScreen(kPhone); }
void applyWidePhoneProfile() { applyScreen(kWidePhone); }
void applyPadProfile() { applyScreen(kPad); }

void applyPhonePlayfieldProfile() { applyPlayfield(kPhone); }
void applyWidePhonePlayfieldProfile() { applyPlayfield(kWidePhone); }
void applyPadPlayfieldProfile() { applyPlayfield(kPad); }

void applyDeviceScreenProfile() {
    if (const GameProfile* profile = deviceProfile()) applyScreen(*profile);
}

void applyDevicePlayfieldProfile() {
    if (const GameProfile* profile = deviceProfile()) applyPlayfield(*profile);
}

// An exact float comparison of the playfield design height.
bool isPadProfile() { return gPlayfieldDesignSize.height == 360.0f; }

}  // namespace Brivel
