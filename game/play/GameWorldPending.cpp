// Temporary definitions of the round's operations that are not built yet, so that every branch
// links. Each owner deletes the definitions it builds; the file goes when it is empty.

#include "game/play/GameFrame.h"
#include "game/play/GameLoadingLayer.h"

namespace Brivel {

// --- HUD (hud) ---
engine2d::CCPoint kHudTimePoint;
engine2d::CCPoint kHudCoinPoint;
engine2d::CCSize kHudBandSize;
bool GameFrame::attachToWorld(GameWorld*) { return false; }
void GameFrame::pauseHud() {}
void GameFrame::resumeHud() {}
void GameFrame::onRecordChanged(int) {}
void GameFrame::setRoundStartTime(float) {}
void GameFrame::setTime(float) {}
void GameFrame::updateItemButtons(float) {}
void GameFrame::setTargetTexts(const std::vector<std::string>&, const std::vector<std::string>&) {}
void GameFrame::bounceTargetSlot(int) {}
void GameFrame::playGoldLight() {}
GameFrame* createGameFrame(GameWorld*) { return nullptr; }

// --- Loading layer (loading) ---
GameLoadingLayer* GameLoadingLayer::create(int, int) { return nullptr; }
void GameLoadingLayer::setTargetNames(const std::vector<std::string>&) {}
void GameLoadingLayer::setSplitScreen(bool, int, float, float) {}
void GameLoadingLayer::onLevelLoaded(bool) {}
void GameLoadingLayer::onEffectFinished(const std::string&) {}
std::string getThemeName(int) { return ""; }
std::string getThemeFolder(int) { return ""; }
std::string getThemeBackgroundPath(int) { return ""; }

}  // namespace Brivel
