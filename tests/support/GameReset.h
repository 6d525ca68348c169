#pragma once

// The game's reset after every test: one step for each game library a test program links, in
// an object library of its own (test_game_reset, test_game_platform_reset, test_game_ui_reset,
// test_game_play_reset, test_game_screens_reset).
// Each step puts the library's singletons and globals back as a fresh process has them. The
// step of a higher library runs first: a module or a round it lets go of may still reach the
// profile on its way out.

namespace testsupport {

inline constexpr int kFoundationResetLayer = 1;
inline constexpr int kPlatformResetLayer = 2;
inline constexpr int kUiResetLayer = 3;
inline constexpr int kPlayResetLayer = 4;
inline constexpr int kScreensResetLayer = 5;

}  // namespace testsupport
