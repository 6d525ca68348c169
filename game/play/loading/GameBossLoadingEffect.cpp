/*
 * Builds the versus intro from three hidden armatures at the screen's centre, two portrait holders
 * and two name plates, then runs them as a chain. init loads the sheets and pieces, lays out the
 * portraits from the spatula's width, and schedules update. update waits out two short pauses and
 * then starts the spatula. From then on onMovementEvent, connected to each piece's movement
 * signal, drives the rest: the spatula's end starts the writing, and the writing's end starts the
 * fire and the writing's closing movement.
 */
#include "game/play/loading/GameBossLoadingEffect.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCFadeIn.h"
#include "engine/core/CCScaleBy.h"
#include "engine/core/CCSpawn.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/play/round/CharacterNames.h"
#include "game/ui/LabelFitting.h"

#include <string>

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;

constexpr const char* kSpatula = "Ani_BossBattle_Spatula";
constexpr const char* kSpatulaLast = "Ani_BossBattle_Spatula_last";
constexpr const char* kWriting = "Ani_BossBattle_Writing";
constexpr const char* kWritingLast = "Ani_BossBattle_Writing_last";
constexpr const char* kFire = "Ani_BossBattle_Fire";
constexpr float kPauseSeconds = 0.1f;     // each of the two pauses before the spatulas
constexpr float kLongFrameSeconds = 0.5f;  // a first frame this long does not count
constexpr float kPortraitHeight = 0.625f;  // of the design height
constexpr float kRightShift = 80.0f;       // points
constexpr float kPortraitSeconds = 0.2f;
constexpr float kPortraitGrowth = 0.7f;
constexpr float kPlateDrop = 25.0f;        // points below the holder
constexpr float kPlateScale = 0.5f;
constexpr float kNamePlateFontSize = 40.0f;
constexpr float kPlateTextY = 35.0f;       // in the plate's own points
constexpr float kNamePlateTextWidth = 120.0f;
constexpr int kHolderZOrder = 1;
constexpr engine2d::CCColor3B kPlateTextColor{36, 72, 97};
constexpr SoundId kSoundPortrait = 618;
constexpr SoundId kSoundWriting = 619;

void addSheet(const char* stem) {
    const std::string path = std::string("animation/") + stem;
    CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile((path + ".plist").c_str(),
                                                                               (path + ".png").c_str());
}

// Creates the named armature and starts the movement; its export file must already be loaded, and
// it logs and returns null when the armature can't be created.
CCArmature* playingArmature(const char* name, const char* movement) {
    CCArmature* armature = CCArmature::create(name);
    if (!armature) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no armature '%s'", name);
        return nullptr;
    }
    armature->getAnimation()->play(movement);
    return armature;
}

// The character's portrait facing away from the side (-1 left, 1 right); null when missing.
engine2d::CCNode* portraitOf(int character, float side) {
    engine2d::CCNode* portrait = nullptr;
    float scale = 0.6f;
    // Characters 4 and 6 are shown by armatures with their own scales; every other id uses the
    // sprite frame "big<id>.png" from the sprite frame cache.
    if (character == 4) {
        portrait = playingArmature("MoFaJiNengBoss", "Ani_magic_boss");
        scale = 0.3f;
    } else if (character == 6) {
        portrait = playingArmature("Ani_space_laser", "Ani_space_bossLaser");
        scale = 0.45f;
    } else {
        const std::string frame = "big" + std::to_string(character) + ".png";
        portrait = engine2d::CCSprite::createWithSpriteFrame(
            engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frame.c_str()));
        if (!portrait) engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no sprite frame '%s'", frame.c_str());
    }
    if (!portrait) return nullptr;
    // A negative side mirrors the portrait: side -1 with scale 0.6 gives scaleX -0.6 and scaleY
    // 0.6.
    portrait->setScaleX(side * scale);
    portrait->setScaleY(scale);
    return portrait;
}

}  // namespace

GameBossLoadingEffect* GameBossLoadingEffect::create(int leftCharacter, int rightCharacter, bool playerName) {
    return engine2d::ccCreateWith(new GameBossLoadingEffect(), [&](GameBossLoadingEffect* effect) {
        return effect->init(leftCharacter, rightCharacter, playerName);
    });
}

bool GameBossLoadingEffect::init() { return init(0, 1, false); }

bool GameBossLoadingEffect::init(int leftCharacter, int rightCharacter, bool playerName) {
    if (!GameCommonEffect::init()) return false;
    playerName_ = playerName;
    addSheet("Ani8_2");
    addSheet("Ani32_1");
    spatula_ = loadPiece(kSpatula);
    writing_ = loadPiece(kWriting);
    fire_ = loadPiece(kFire);
    if (spatula_) addChild(spatula_);
    if (fire_) addChild(fire_);
    if (writing_) addChild(writing_);

    const engine2d::CCSize& design = gDesignSize;
    // Example: spatula width 200, writing scaleX 0.5 and design width 960 give spread 100 and half
    // 480, so left is at x (480 - 200) * 0.5 = 140 and right at 480 + 140 + 80 = 700. Without
    // either armature spread is 0 and the portraits sit at 240 and 800.
    const float spatulaWidth = spatula_ ? spatula_->getContentSize().width : 0.0f;
    const float spread = spatulaWidth * (writing_ ? writing_->getScaleX() : 0.0f);
    const float half = design.width * 0.5f;
    const float height = design.height * kPortraitHeight;
    const CCPoint left((half - 2.0f * spread) * 0.5f, height);
    const CCPoint right(half + (half - 2.0f * spread) * 0.5f + kRightShift, height);
    leftHolder_ = addHolder(left, leftCharacter, -1.0f);
    rightHolder_ = addHolder(right, rightCharacter, 1.0f);

    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The player's name replaces the left character's only when the flag is set and a player
    // record exists.
    addNamePlate(left, playerName_ && record ? record->name : characterName(leftCharacter));
    addNamePlate(right, characterName(rightCharacter));

    phase_ = 0;
    clock_ = 0.0f;
    scheduleUpdate();
    return true;
}

// Loads the piece's export file, creates it and connects its movement signal to onMovementEvent,
// which is what chains the pieces. The piece starts centred, at the artwork scale and hidden until
// its turn. Returns null after a warning when the armature can't be created.
CCArmature* GameBossLoadingEffect::loadPiece(const char* name) {
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        (std::string("animation/") + name + ".ExportJson").c_str());
    CCArmature* armature = CCArmature::create(name);
    if (!armature) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no armature '%s'", name);
        return nullptr;
    }
    armature->getAnimation()->MovementEventSignal.connect(this, &GameBossLoadingEffect::onMovementEvent);
    armature->setPosition(CCPoint(gDesignSize.width * 0.5f, gDesignSize.height * 0.5f));
    armature->setScale(gArtworkScale);
    armature->setVisible(false);
    return armature;
}

// Each portrait sits in an empty sprite at z-order 1, above the name plates at 0. The UI sheet and
// both boss armature files are loaded on every call, before portraitOf may need them. The portrait
// is scaled by 0.7 over 0.2 seconds while fading in, so a 0.6 sprite ends at 0.42. The portrait
// sound plays even when no portrait was found.
engine2d::CCSprite* GameBossLoadingEffect::addHolder(const CCPoint& at, int character, float side) {
    engine2d::CCSprite* holder = engine2d::CCSprite::create();
    holder->setPosition(at);
    addChild(holder, kHolderZOrder);

    engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromPlist("UI/M_1.plist", "UI/M_1.png");
    CCArmatureDataManager* armatures = CCArmatureDataManager::sharedArmatureDataManager();
    armatures->addArmatureFileInfo("animation/Ani_space_laser.ExportJson");
    armatures->addArmatureFileInfo("animation/MoFaJiNengBoss.ExportJson");
    if (engine2d::CCNode* portrait = portraitOf(character, side)) {
        portrait->runAction(engine2d::CCSpawn::create(engine2d::CCScaleBy::create(kPortraitSeconds, kPortraitGrowth),
                                                      engine2d::CCFadeIn::create(kPortraitSeconds), nullptr));
        holder->addChild(portrait);
    }
    SoundManager::sharedSoundManager()->playEffect(kSoundPortrait);
    return holder;
}

void GameBossLoadingEffect::addNamePlate(const CCPoint& at, const std::string& name) {
    constexpr const char* kPlateFrame = "charBase.png";
    engine2d::CCSprite* plate = engine2d::CCSprite::createWithSpriteFrame(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kPlateFrame));
    if (!plate) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no sprite frame '%s'", kPlateFrame);
        return;
    }
    // The plate hangs 25 points below the holder's point at half scale; the label is its child, so
    // its position is in the plate's points: centred across and 35 up.
    plate->setPosition(at - CCPoint(0.0f, kPlateDrop));
    plate->setScale(kPlateScale);
    addChild(plate, 0);
    engine2d::CCLabelTTF* label = engine2d::CCLabelTTF::create("", "Arial", kNamePlateFontSize);
    if (!label) return;
    label->setPosition(CCPoint(plate->getContentSize().width * 0.5f, kPlateTextY));
    label->setColor(kPlateTextColor);
    // The name is applied through fitLabelFontToWidth with a 120-point width; the label is created
    // empty.
    fitLabelFontToWidth(label, name.c_str(), kNamePlateTextWidth);
    plate->addChild(label);
}

// Example: a first frame of 0.6 seconds is ignored and the clock stays 0. Frames of 0.05 then end
// the first pause after two frames, moving to phase 1 with the clock reset. The same happens
// again, and on reaching phase 2 update unschedules itself and starts the spatula. The long-frame
// check applies at the start of each pause, because the clock is 0 there.
void GameBossLoadingEffect::update(float dt) {
    if (phase_ < 2) {
        if (clock_ == 0.0f && dt > kLongFrameSeconds) return;
        clock_ += dt;
        if (clock_ < kPauseSeconds) return;
        ++phase_;
        clock_ = 0.0f;
        if (phase_ < 2) return;  // the second pause counts from the next frame
    }
    unscheduleUpdate();
    if (!spatula_) return;
    spatula_->setVisible(true);
    spatula_->getAnimation()->play(kSpatula);
}

void GameBossLoadingEffect::onMovementEvent(CCArmature* /*armature*/, engine2d::extension::MovementEventType type,
                                            const char* movementName) {
    // Only completed or loop-completed movements advance the chain; other event types are ignored.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    const std::string movement = movementName ? movementName : "";
    if (movement == kSpatula) {
        // Only spatula_ plays the spatula movement, so it is non-null here; its closing movement
        // plays while the writing starts.
        spatula_->getAnimation()->play(kSpatulaLast);
        if (writing_) {
            writing_->setVisible(true);
            writing_->getAnimation()->play(kWriting);
        }
    } else if (movement == kWriting) {
        if (fire_) {
            fire_->setVisible(true);
            fire_->getAnimation()->play(kFire);
        }
        // Only writing_ plays the writing movement, so it is non-null here. The closing movements
        // and the fire match neither branch, so the chain stops after the fire.
        writing_->getAnimation()->play(kWritingLast);
        SoundManager::sharedSoundManager()->playEffect(kSoundWriting);
    }
}

}  // namespace Brivel
