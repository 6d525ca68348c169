// The end of the two-player round: the first world to end (its clock, its goal, a give-up) ends
// both, the higher score wins a tally point, and each world shows its player the versus result.

#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/SoundManager.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/round/RoundScreens.h"

namespace Brivel {

namespace {

constexpr SoundId kSoundRoundOver = 405;
constexpr int kResultZOrder = 14;

int& tallyOf(int player) {
    return DoublePlayData::sharedDoublePlayData()->foundCounts[static_cast<std::size_t>(player == 1 ? 1 : 0)];
}

}  // namespace

void DoublePlayWorld::endRound(bool won) {
    // Both clocks may run out in one frame, or the opponent's end got here first: once only.
    if (!take(won ? RoundMove::kWin : RoundMove::kLose)) return;
    const int other = getOpponentScore();
    if (score != other) ++tallyOf(score > other ? playerIndex : 1 - playerIndex);
    concludeRound(won);
    if (!opponent || !opponent->take(RoundMove::kEndedByOpponent)) return;
    opponent->afterRoundEnd(!won);
}

void DoublePlayWorld::finishRound() {
    const int other = getOpponentScore();
    showResultPanel(score > other ? 1 : score == other ? 2 : 0);
}

void DoublePlayWorld::giveUpRound() {
    // The player who gives up loses; the other's round is ended by it.
    if (!take(RoundMove::kLose)) return;
    ++tallyOf(1 - playerIndex);
    closeWithResult(0);
    if (opponent) opponent->showVersusResult(1);
}

void DoublePlayWorld::showVersusResult(int outcome) {
    if (take(outcome == 0 ? RoundMove::kLose : RoundMove::kEndedByOpponent)) closeWithResult(outcome);
}

void DoublePlayWorld::closeWithResult(int outcome) {
    unscheduleAllSelectors();
    SoundManager* sounds = SoundManager::sharedSoundManager();
    sounds->stopMusic();
    sounds->stopEffect(kSoundTimeWarning);
    sounds->stopAllEffects();
    showResultPanel(outcome);
}

void DoublePlayWorld::showResultPanel(int outcome) {
    if (resultLayer) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundRoundOver);
    heldByOpponent = false;
    dropPauseLayer();
    resultLayer = RoundScreens::shared().createVersusResult(outcome, ownCharacter(), opponentCharacter(),
                                                            tallyOf(playerIndex), tallyOf(1 - playerIndex),
                                                            1 - playerIndex);
    if (resultLayer) addChild(resultLayer, kResultZOrder);
    stopInput();
    NextGameBuffs::sharedBuffs()->setMode(NextGameBuffs::kModeNone);
}

}  // namespace Brivel
