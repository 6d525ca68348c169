/*
 * Sets up one player's half of the versus screen and keeps its score and its pause. The two-player
 * state links the worlds with setOpponent, then setClipLayer, then setPlayerIndex, so the skill
 * portrait can be built from the player's character. setupLevel turns on multi-touch, loads the
 * smog the opponent's skill shows and builds the opponent's character as this world's boss effect.
 * Pausing goes through one shared module stack: pauseMatch opens this world's board and holds the
 * opponent, and closePauseAndResume releases both.
 */
#include "game/play/versus/DoublePlayWorld.h"

// Index: creation and linking, the level's set-up, scores, pause. The bomb and the skill are in
// DoublePlayWorldAttacks.cpp, the end of the round in DoublePlayWorldEnd.cpp.

#include "engine/core/CCLayer.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/StringFormat.h"
#include "game/play/bosses/BossFactory.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/versus/DoubleGameFrame.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/round/RoundScreens.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/ModuleStack.h"

#include <utility>

namespace Brivel {

namespace {

constexpr int kPortraitZOrder = 9;
constexpr int kPauseZOrder = 13;
constexpr int kSmogZOrder = 5;

// Player 0 or 1 reads that slot of the match data; any other index gives character 0.
int characterOf(int player) {
    if (player < 0 || player > 1) return 0;
    return DoublePlayData::sharedDoublePlayData()->characters[static_cast<std::size_t>(player)];
}

}  // namespace

DoublePlayWorld* DoublePlayWorld::create(float width, float height, float cell, int mode, int theme,
                                         HudMaker hudMaker) {
    return engine2d::ccCreateWith(new DoublePlayWorld(), [&](DoublePlayWorld* world) {
        return world->init(width, height, cell, mode, theme, hudMaker);
    });
}

DoublePlayWorld::~DoublePlayWorld() {
    engine2d::setMultipleTouchEnabled(false);
    // The opponent's back pointer is cleared only while it still points at this world.
    if (opponent && opponent->opponent == this) opponent->opponent = nullptr;
}

DoubleGameFrame* DoublePlayWorld::doubleHud() const { return dynamic_cast<DoubleGameFrame*>(hud); }

int DoublePlayWorld::ownCharacter() const { return characterOf(playerIndex); }

int DoublePlayWorld::opponentCharacter() const { return characterOf(1 - playerIndex); }

void DoublePlayWorld::setOpponent(DoublePlayWorld* other) {
    opponent = other;
    // Each link sets the next game's buffs to the two-player mode.
    NextGameBuffs::sharedBuffs()->setMode(NextGameBuffs::kModeDouble);
}

void DoublePlayWorld::setClipLayer(engine2d::CCLayer* layer) { clipLayer = layer; }

void DoublePlayWorld::setPlayerIndex(int index) {
    playerIndex = index;
    // Without the double HUD, the counts and the skill button are left unset.
    if (DoubleGameFrame* frame = doubleHud()) {
        frame->initForPlayer(index);
        frame->refreshTimeLabel();
    }
    // The portrait needs the clip layer, so setClipLayer must come first; any old portrait is
    // removed before the new one is made.
    if (!clipLayer) return;
    if (skillPortrait) skillPortrait->removeFromParentAndCleanup(true);
    engine2d::CCSpriteFrame* frame = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(
        formatString("bossSkill%d.png", ownCharacter()).c_str());
    skillPortrait = frame ? engine2d::CCSprite::createWithSpriteFrame(frame) : nullptr;
    if (!skillPortrait) return;
    skillPortrait->setVisible(false);
    clipLayer->addChild(skillPortrait, kPortraitZOrder);
}

void DoublePlayWorld::createLoadingLayer() { GameWorld::createLoadingLayer(); }

void DoublePlayWorld::setupLevel() {
    // Multi-touch lets both players tap at the same time.
    engine2d::setMultipleTouchEnabled(true);
    GameWorld::setupLevel();
    if (DoubleGameFrame* frame = doubleHud()) frame->initForPlayer(playerIndex);
    // The score restarts at 0 after the base set-up.
    score = 0;

    auto* armatures = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    armatures->addSpriteFrameFromFile("animation/Ani32_6.plist", "animation/Ani32_6.png");
    armatures->addSpriteFrameFromFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
    armatures->addSpriteFrameFromFile("animation/Ani8_2.plist", "animation/Ani8_2.png");
    armatures->addArmatureFileInfo("animation/Ani_magic_smog.ExportJson");
    smogArmature = engine2d::extension::CCArmature::create("Ani_magic_smog");
    // The smog needs the overlay layer; otherwise the pointer is cleared, and a skill arriving
    // later shows no smog.
    if (smogArmature && overlayLayer) {
        smogArmature->setScale(gArtworkScale * 2.0f);
        smogArmature->setVisible(false);
        smogArmature->setPosition(
            engine2d::CCPoint(gPlayfieldDesignSize.width * 0.5f, gPlayfieldDesignSize.height * 0.5f));
        overlayLayer->addChild(smogArmature, kSmogZOrder);
        // onSmogMovement hides and stops the smog after each play.
        smogArmature->getAnimation()->MovementEventSignal.connect(this, &DoublePlayWorld::onSmogMovement);
    } else {
        smogArmature = nullptr;
    }
    createOpponentSkillEffect(opponentCharacter());
}

void DoublePlayWorld::createOpponentSkillEffect(int character) {
    // The boss clock stays off, so the effect attacks only through receiveSkill.
    bossClockRunning = false;
    // The boss is made at most once per world; a second call keeps the first.
    if (themeBoss || !playLayer) return;
    int zOrder = 5;
    themeBoss = createCharacterBoss(character, this, zOrder);
    if (!themeBoss) return;
    themeBoss->thrownAsSkill = 1;
    playLayer->addChild(themeBoss, zOrder);
}

void DoublePlayWorld::onSmogMovement(engine2d::extension::CCArmature*, engine2d::extension::MovementEventType type,
                                     const char*) {
    // Other movement events, such as the start, leave the smog running.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    smogArmature->setVisible(false);
    smogArmature->getAnimation()->stop();
}

void DoublePlayWorld::onLoadingFinished() {
    GameWorld::onLoadingFinished();
    // The two-player state answers the back key once for the match.
    setKeypadEnabled(false);
    // The skill button starts charging only when loading ends.
    if (DoubleGameFrame* frame = doubleHud()) frame->rechargeBossSkill();
}

void DoublePlayWorld::updateBoss(float dt) {
    // The skill attacks only when thrown: no clock starts it here.
    if (themeBoss) themeBoss->update(dt);
}

void DoublePlayWorld::onObjectFound() {
    GameWorld::onObjectFound();
    // Each find adds one point, while a wrong tap takes one but never goes below 0.
    ++score;
}

void DoublePlayWorld::countWrongTap() {
    ++wrongTapCount;
    if (score > 0) --score;
}

// Example: a score of 3 losing 5 gives 0, and losing 2 gives 1.
void DoublePlayWorld::losePoints(int points) { score = points >= score ? 0 : score - points; }

void DoublePlayWorld::pauseRound() { openPause(); }

bool DoublePlayWorld::openPause() {
    // allows only checks the move; take is called once a board exists, so a failed board leaves
    // the round unpaused.
    if (!allows(RoundMove::kPause)) return false;
    // There is one module stack: a prompt over the opponent's board closes, and that board
    // answers again, before this board takes the stack.
    while (!gModuleStack.empty()) closeTopModule(false);
    engine2d::CCRetained<engine2d::CCNode> board(RoundScreens::shared().createVersusPause(playerIndex));
    // Without a pause screen there is nothing to continue from: the round goes on.
    if (!board || !take(RoundMove::kPause)) return false;
    pauseLayer = std::move(board);
    addChild(pauseLayer, kPauseZOrder);
    // Touch, the board scroll and the HUD stay stopped while the board is up.
    stopInput();
    return true;
}

void DoublePlayWorld::pauseMatch() {
    // Both worlds must allow the pause before either acts; this world opens its board first, and
    // then the opponent is held without a board.
    if (!opponent || !opponent->allows(RoundMove::kPause) || !openPause()) return;
    // If the opponent then refuses the move, this world stays paused with its board.
    if (!opponent->take(RoundMove::kPause)) return;
    opponent->heldByOpponent = true;
    opponent->stopInput();
}

void DoublePlayWorld::closePauseAndResume() {
    dropPauseLayer();
    // The opponent's board, while it is up, keeps the module stack and any prompt over it.
    if (!opponentBoardHostsModules()) setCurrentState(this);
    // The held flag clears before the resume, so the opponent's own closePauseAndResume finds this
    // world no longer held and the chain stops after one step.
    heldByOpponent = false;
    resumeRound();
    if (opponent && opponent->heldByOpponent) opponent->closePauseAndResume();
}

bool DoublePlayWorld::opponentBoardHostsModules() const {
    const auto* board = opponent ? dynamic_cast<StateEnableModuleUI*>(opponent->pauseLayer.get()) : nullptr;
    // True only while the opponent's pause board is the current module state.
    return board != nullptr && gCurrentModuleState == board;
}

void DoublePlayWorld::dropPauseLayer() {
    if (!pauseLayer) return;
    // The field is empty before the screen leaves; a screen that called us holds itself.
    const engine2d::CCRetained<engine2d::CCNode> layer(std::move(pauseLayer));
    if (layer->getParent()) layer->removeFromParentAndCleanup(true);
}

void DoublePlayWorld::stopInput() {
    setTouchEnabled(false);
    if (boardScroll) boardScroll->setTouchEnabled(false);
    if (hud) hud->pauseHud();
}

}  // namespace Brivel
