/*
 * Maps device names to fixed screen and keyboard profiles; current picks one through the "device"
 * setting.
 */
#include "engine/platform/sdl/DeviceProfile.h"

#include "engine/platform/sdl/PlatformSettings.h"

#include <array>
#include <string>

namespace engine2d::platform {

namespace {

// Keyboard heights are the phone system's landscape keyboards.
const std::array<DeviceProfile, 3> kProfiles = {{
    {"phone", DeviceProfile::Idiom::Phone, {480, 320}, {960, 640}, {320, 480}, 162},
    {"phone4", DeviceProfile::Idiom::Phone, {568, 320}, {1136, 640}, {320, 568}, 162},
    {"tablet", DeviceProfile::Idiom::Tablet, {480, 360}, {1024, 768}, {768, 1024}, 352},
}};

}  // namespace

// Compares the name exactly against each profile's name; a name matching none gives null.
const DeviceProfile* DeviceProfile::named(std::string_view name) {
    for (const DeviceProfile& profile : kProfiles) {
        if (name == profile.name) return &profile;
    }
    return nullptr;
}

const DeviceProfile& DeviceProfile::current() {
    const DeviceProfile* profile = named(PlatformSettings::shared().getString("device"));
    // A setting naming no profile falls back to the first one, "phone".
    return profile ? *profile : kProfiles[0];
}

}  // namespace engine2d::platform
