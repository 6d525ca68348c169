#pragma once

#include "game/play/GameEffectDelegate.h"
#include "game/ui/CCTouchLayer.h"

#include <string>
#include <vector>

namespace Brivel {

class GameLoadingDelegate;

// The layer that opens every round: the theme's level background while the world sets up, the
// loading content of the mode, then a tap and the 3-2-1 count; it tells its delegate that the
// round may start and removes itself.
class GameLoadingLayer : public CCTouchLayer, public GameEffectDelegate {
public:
    // Autoreleased, or null.
    static GameLoadingLayer* create(int mode, int theme);

    // The three target names of the first board (any may be empty).
    void setTargetNames(const std::vector<std::string>& names);
    // Kept for the two-player screen; nothing depends on them.
    void setSplitScreen(bool split, int side, float scale, float worldX);
    // The level is set up: taps are accepted. The flag is always false.
    void onLevelLoaded(bool flag);
    void onEffectFinished(const std::string& name) override;

    GameLoadingDelegate* delegate = nullptr;  // not owned
};

// Theme words for themes 1 to 7: "Magic" ..., "magic" ..., and the level background's path.
std::string getThemeName(int theme);
std::string getThemeFolder(int theme);
std::string getThemeBackgroundPath(int theme);

}  // namespace Brivel
