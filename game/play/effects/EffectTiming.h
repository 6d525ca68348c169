#pragma once

namespace Brivel {

// Seconds from an effect's last movement to its removal.
inline constexpr float kEffectRemovalDelay = 0.02f;

}  // namespace Brivel
