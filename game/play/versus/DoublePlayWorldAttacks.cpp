// What one player throws at the other: the bomb dropped into the opponent's view, and the own
// character's skill, whose portrait flies across the screen before the opponent's world suffers it.

#include "engine/core/CCCallFunc.h"
#include "engine/core/CCFadeOut.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/versus/DoubleGameFrame.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/ui/CCScrollLayer.h"

namespace Brivel {

namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFlightShare = 0.75f;  // of the design width
constexpr SoundId kSoundSkillThrown = 516;
constexpr SoundId kSoundSkillArrived = 517;

}  // namespace

// takesPlay gates the throw, and the opponent's receiveBomb applies its own countsPlay check, so
// an accepted bomb can still land on nothing.
bool DoublePlayWorld::throwBomb() {
    if (!takesPlay()) return false;
    if (opponent) opponent->receiveBomb();
    logEvent("use_item_bomb");
    return true;
}

void DoublePlayWorld::receiveBomb() {
    // A round that no longer counts suffers nothing more.
    if (!boardScroll || !countsPlay()) return;
    // The middle of what this player sees of the field, wherever it is scrolled.
    const engine2d::CCPoint point(gPlayfieldDesignSize.width * 0.5f - boardScroll->getPosition().x,
                                  gPlayfieldDesignSize.height * 0.5f);
    spawnBomb(point, 0.0f, nullptr, 0);
}

bool DoublePlayWorld::throwSkill(float rotation, const engine2d::CCPoint& position, float scale) {
    if (!takesPlay()) return false;
    SoundManager::sharedSoundManager()->playEffect(kSoundSkillThrown);
    logEvent("use_item_boss");
    // Without a portrait or a clip layer, the skill lands at once, with no flight and no smog.
    if (!skillPortrait || !clipLayer) {
        onSkillThrown();
        return true;
    }
    skillPortrait->stopAllActions();
    skillPortrait->setRotation(rotation);
    skillPortrait->setScale(scale);
    skillPortrait->setOpacity(255);
    skillPortrait->setVisible(true);
    // The button's world position is converted into clip-layer space, so the portrait starts over
    // the button.
    skillPortrait->setPosition(clipLayer->convertToNodeSpace(position));
    // Player 0's portrait flies right and player 1's flies left, three quarters of the design
    // width: 360 points for a width of 480.
    const float distance = gDesignSize.width * kFlightShare * (playerIndex == 0 ? 1.0f : -1.0f);
    // The steps run in order: a 0.5 s flight, the smog on the opponent, a 0.5 s fade, and then the
    // opponent suffers the skill.
    skillPortrait->runAction(engine2d::CCSequence::create(
        engine2d::CCMoveBy::create(kFlightSeconds, engine2d::CCPoint(distance, 0.0f)),
        engine2d::CCCallFunc::create(this, engine2d::callFuncSelector(&DoublePlayWorld::onSkillArrived)),
        engine2d::CCFadeOut::create(kFadeSeconds),
        engine2d::CCCallFunc::create(this, engine2d::callFuncSelector(&DoublePlayWorld::onSkillThrown)), nullptr));
    return true;
}

void DoublePlayWorld::onSkillArrived() {
    if (!opponent || !opponent->smogArmature) return;
    opponent->smogArmature->setVisible(true);
    opponent->smogArmature->getAnimation()->playByIndex(0);
}

void DoublePlayWorld::onSkillThrown() {
    if (skillPortrait) skillPortrait->setVisible(false);
    if (opponent) opponent->receiveSkill();
    SoundManager::sharedSoundManager()->playEffect(kSoundSkillArrived);
}

void DoublePlayWorld::receiveSkill() {
    if (!themeBoss || !countsPlay()) return;
    // The attack's duration and strength both follow this world's bossRound.
    themeBoss->setAttackDuration(bossRound);
    themeBoss->setAttackStrength(bossRound);
    themeBoss->startAttack();
}

void DoublePlayWorld::onBossAttackFinished() {
    GameWorld::onBossAttackFinished();
    if (!opponent) return;
    // When the skill's attack in this world ends, the skill button that threw it, on the
    // opponent's HUD, starts charging again.
    if (DoubleGameFrame* frame = opponent->doubleHud()) frame->rechargeBossSkill();
}

int DoublePlayWorld::getOpponentSkillInterval() {
    if (!opponent || !opponent->themeBoss) return 0;
    // The thrown flag is set before the interval is asked for at the opponent's round.
    opponent->themeBoss->thrownAsSkill = 1;
    return opponent->themeBoss->getAttackInterval(opponent->bossRound);
}

}  // namespace Brivel
