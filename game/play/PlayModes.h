#pragma once

namespace Brivel {

// The world's play mode of an endless round.
inline constexpr int kEndlessMode = 6;

}  // namespace Brivel
