#pragma once

#include "game/foundation/DeviceProfiles.h"

namespace Brivel {

// The sides of the design size the screens lay out in.
inline float designWidth() { return gDesignSize.width; }
inline float designHeight() { return gDesignSize.height; }

}  // namespace Brivel
