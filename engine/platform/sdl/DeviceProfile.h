#pragma once

#include "engine/base/CCGeometry.h"

#include <string_view>

namespace engine2d::platform {

// The phone model the program plays: what its screen and keyboard look like to the engine.
class DeviceProfile {
public:
    enum class Idiom { Phone = 0, Tablet = 1 };  // the phone's interface-idiom values

    const char* name;       // "phone", "phone4" or "tablet"
    Idiom idiom;
    CCSize designSize;      // points, landscape: the design resolution the game picks
    CCSize pixelSize;       // landscape surface, pixels
    CCSize screenBounds;    // points, portrait, as the main screen reports them
    float keyboardHeight;   // points, the landscape on-screen keyboard

    // The view's bounds in points: the screen turned to landscape.
    CCSize viewBounds() const { return CCSize(screenBounds.height, screenBounds.width); }

    static const DeviceProfile* named(std::string_view name);  // null when unknown
    // The profile of the "device" setting; "phone" when the setting names none.
    static const DeviceProfile& current();
};

}  // namespace engine2d::platform
