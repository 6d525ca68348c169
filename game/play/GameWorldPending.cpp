// Temporary definitions of the round's operations that are not built yet, so that every branch
// links. Each owner deletes the definitions it builds; the file goes when it is empty.

#include "game/play/GameFrame.h"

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

}  // namespace Brivel
