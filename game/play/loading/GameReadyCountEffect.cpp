/*
 * Shows the pre-round board for the play mode and drives it by armature movement events. init
 * registers the sprite sheets and builds one of three boards, or none, with its light or glows,
 * plus the hidden count armature and three hidden name plates. setTargetNames fills the plates and
 * starts the ordinary board's entrance, update pins the plates to that board's plate bones each
 * frame, and startCount makes the board leave while the count plays. onMovementEvent hands each
 * finished movement, from board or count, to the handler for the mode's group, which starts the
 * next movement and reports to the delegate. group() is worked out from mode_ on every call, so
 * mode_ decides everything after init.
 */
#include "game/play/loading/GameReadyCountEffect.h"

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/SoundManager.h"
#include "game/play/effects/GameEffectDelegate.h"
#include "game/play/effects/PlateNames.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;

constexpr const char* kEndReport = "GameReadyCountEffectEnd";
constexpr const char* kCount = "Ani_common321";
constexpr const char* kCountBegin = "Ani_common321_Begin";
constexpr const char* kCountEnd = "Ani_common321_End";
constexpr const char* kOrdinaryBoard = "Ani_Ordinary321_Board";
constexpr const char* kOrdinaryBegin = "Ani_Ordinary321_Board_begin";
constexpr const char* kOrdinaryContinued = "Ani_Ordinary321_Board_Continued";
constexpr const char* kOrdinaryEnd = "Ani_Ordinary321_Board_End";
constexpr const char* kOrdinaryBoundence = "Ani_Ordinary321_Board_Boundence";
constexpr const char* kStoriesBoard = "Ani_StoriesOff321_Board";
constexpr const char* kStoriesBegin = "Ani_StoriesOff321_Board_begin";
constexpr const char* kStoriesContinued = "Ani_StoriesOff321_Board_Continued";
constexpr const char* kStoriesEnd = "Ani_StoriesOff321_Board_End";
constexpr const char* kStoriesBoundence = "Ani_StoriesOff321_Board_Boundence";
constexpr const char* kGoldBoard = "Ani_GoldOff321";
constexpr const char* kGoldBegin = "Ani_GoldOff321_Begin";
constexpr const char* kGoldContinued = "Ani_GoldOff321_Continued";
constexpr const char* kGoldEnd = "Ani_GoldOff321_End";
constexpr const char* kGoldLight = "Ani_Gold321_GoldLight";
constexpr const char* kGoldStarlight = "Ani_GoldOff321_Starlight";
// Bone names of the ordinary board's plates, indexed like plates_: update puts plate i's label on
// bone kPlateBones[i].
constexpr std::array<const char*, 3> kPlateBones = {"1", "2", "3"};
// Sheet stems under animation/, each registered by init as a .plist and .png pair before any
// armature is built.
constexpr std::array<const char*, 3> kSheets = {"Ani32_6", "Ani8_1", "Ani8_2"};
constexpr float kPlateFontSize = 48.0f;
constexpr float kPlateTextWidth = 120.0f;       // board points: a name keeps clear of its plate's rims
constexpr float kCountDrop = 150.0f;            // artwork points below the board's centre
constexpr float kGoldLightTurnSeconds = 16.0f;  // one whole turn
constexpr float kCountSoundDelay = 1.6f;        // seconds after the count starts
constexpr int kGoldLightZOrder = 5;
constexpr SoundId kSoundReadyCount = 524;

// Example: "Ani_common321" becomes "animation/Ani_common321.ExportJson".
std::string exportFileOf(const char* armature) { return std::string("animation/") + armature + ".ExportJson"; }

// The armature from its export file; null (logged) when the file does not hold it.
CCArmature* loadArmature(const char* name) {
    // The export file is registered on every call, before create looks the armature up by the same
    // name.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(exportFileOf(name).c_str());
    CCArmature* armature = CCArmature::create(name);
    if (!armature) engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no armature '%s'", name);
    return armature;
}

// Half the playfield design size, e.g. 640 by 960 gives (320, 480); board, light, glows and count
// are all placed from it.
CCPoint playfieldCentre() { return CCPoint(gPlayfieldDesignSize.width * 0.5f, gPlayfieldDesignSize.height * 0.5f); }

}  // namespace

// init(mode) runs on the fresh object inside ccCreateWith, which answers the autoreleased effect.
GameReadyCountEffect* GameReadyCountEffect::create(int mode) {
    return engine2d::ccCreateWith(new GameReadyCountEffect(),
                                  [mode](GameReadyCountEffect* effect) { return effect->init(mode); });
}

// Any mode outside the seven listed is kNone, which builds no board and makes startCount return at
// once.
GameReadyCountEffect::Group GameReadyCountEffect::group() const {
    switch (mode_) {
    case kStoryMode:
    case kBossLevelMode:
    case kEndlessMode: return Group::kOrdinary;
    case kGuidedMode:
    case kVersusMode:
    case kHudOnlyMode: return Group::kStories;
    case kCoinLevelMode: return Group::kGold;
    default: return Group::kNone;
    }
}

bool GameReadyCountEffect::init(int mode) {
    if (!GameCommonEffect::init()) return false;
    mode_ = mode;
    for (const char* sheet : kSheets) {
        const std::string stem = std::string("animation/") + sheet;
        CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile((stem + ".plist").c_str(),
                                                                                   (stem + ".png").c_str());
    }
    // The builders set board_, null when its armature fails to load, and may add the light or
    // glows.
    switch (group()) {
    case Group::kOrdinary: buildOrdinaryBoard(); break;
    case Group::kGold: buildGoldBoard(); break;
    case Group::kStories: buildStoriesBoard(); break;
    case Group::kNone: break;
    }
    const float scale = gArtworkScale;
    // Only a loaded board is added and wired; its movement completions drive the handlers.
    if (board_) {
        addChild(board_);
        board_->getAnimation()->MovementEventSignal.connect(this, &GameReadyCountEffect::onMovementEvent);
        board_->setScale(scale);
        board_->setPosition(playfieldCentre());
    }

    count_ = loadArmature(kCount);
    if (count_) {
        count_->setScale(scale);
        // Example: with gArtworkScale 2 the count sits 300 points below the centre; it stays
        // hidden until startCount.
        count_->setPosition(playfieldCentre() - CCPoint(0.0f, kCountDrop * scale));
        count_->setVisible(false);
        // The count shares the board's handler; movement names, not the armature, tell the two
        // apart.
        count_->getAnimation()->MovementEventSignal.connect(this, &GameReadyCountEffect::onMovementEvent);
    }
    // update runs every frame from here on, though it does work only for a loaded ordinary board.
    scheduleUpdate();

    // Each plate starts empty and hidden; only update ever shows one, so the story and coin boards
    // never show their names.
    for (LabelTTF16Bit*& plate : plates_) {
        plate = createCaptionLabel("", "Arial", kPlateFontSize);
        if (!plate) continue;
        addChild(plate);
        plate->setVisible(false);
    }
    if (count_) addChild(count_);
    return true;
}

void GameReadyCountEffect::buildOrdinaryBoard() {
    board_ = loadArmature(kOrdinaryBoard);
    // Only the boss level gets the light, and hidden: handleOrdinary shows it when the Continued
    // movement completes.
    if (mode_ == kBossLevelMode) addLight(false);
}

void GameReadyCountEffect::buildGoldBoard() {
    // The coin board's light is shown at once, and its Begin movement starts here rather than in
    // setTargetNames.
    board_ = loadArmature(kGoldBoard);
    addLight(true);
    if (board_) board_->getAnimation()->play(kGoldBegin);
    const float scale = gArtworkScale;
    const CCPoint centre = playfieldCentre();
    // Glow and starlight each play a movement named like their armature, sit 6 and 8 unscaled
    // points below the centre and take z-order 5; one that fails to load is skipped.
    if (CCArmature* glow = loadArmature(kGoldLight)) {
        glow->getAnimation()->play(kGoldLight);
        glow->setScale(scale);
        glow->setPosition(centre - CCPoint(0.0f, 6.0f));
        addChild(glow, kGoldLightZOrder);
    }
    if (CCArmature* stars = loadArmature(kGoldStarlight)) {
        stars->getAnimation()->play(kGoldStarlight);
        stars->setScale(scale);
        stars->setPosition(centre - CCPoint(0.0f, 8.0f));
        addChild(stars, kGoldLightZOrder);
    }
}

void GameReadyCountEffect::buildStoriesBoard() {
    board_ = loadArmature(kStoriesBoard);
    // The story board also enters at creation.
    if (board_) board_->getAnimation()->play(kStoriesBegin);
}

// Used by the boss level (hidden) and the coin level (shown); a missing frame leaves light_ null,
// which each later use checks.
void GameReadyCountEffect::addLight(bool visible) {
    constexpr const char* kLightFrame = "pic_common_321Light.png";
    light_ = engine2d::CCSprite::createWithSpriteFrame(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kLightFrame));
    if (!light_) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no sprite frame '%s'", kLightFrame);
        return;
    }
    light_->setPosition(playfieldCentre());
    // Drawn at 1.5 times the artwork scale, turning a full 360 degrees every kGoldLightTurnSeconds
    // for as long as it lives.
    light_->setScale(gArtworkScale * 1.5f);
    addChild(light_);
    light_->runAction(engine2d::CCRepeatForever::create(engine2d::CCRotateBy::create(kGoldLightTurnSeconds, 360.0f)));
    light_->setVisible(visible);
}

void GameReadyCountEffect::setTargetNames(const std::string& first, const std::string& second,
                                          const std::string& third) {
    // An empty text or a null label leaves that plate as it was.
    auto put = [this](std::size_t plate, const std::string& text) {
        if (!text.empty() && plates_[plate]) plates_[plate]->setString(text.c_str());
    };
    // Example: ("A", "", "") puts A on the middle plate; ("A", "B", "") fills plates 0 and 1;
    // three empty names set nothing.
    if (!second.empty() || !third.empty() || first.empty()) {
        put(0, first);
        put(1, second);
        put(2, third);
    } else {
        put(1, first);
    }
    fitPlateNames(plates_, kPlateFontSize, kPlateTextWidth);
    // Only here does the ordinary board begin to enter; the completion of its Begin movement then
    // starts Continued.
    if (group() == Group::kOrdinary && board_) board_->getAnimation()->play(kOrdinaryBegin);
}

void GameReadyCountEffect::update(float /*dt*/) {
    if (group() != Group::kOrdinary || !board_) return;
    // The labels ride on the plates: each takes its bone's place and the bone's own picture goes.
    const engine2d::CCAffineTransform boardToEffect = board_->nodeToParentTransform();
    for (std::size_t plate = 0; plate < plates_.size(); ++plate) {
        engine2d::extension::CCBone* bone = board_->getBone(kPlateBones[plate]);
        if (!bone) continue;
        // Hiding comes before the label check, so a plate with no label still loses its picture.
        bone->setOpacity(0);
        if (!plates_[plate]) continue;
        // Set again every frame so the label follows its bone through the board's movements.
        plates_[plate]->setAdditionalTransform(
            engine2d::CCAffineTransformConcat(bone->nodeToArmatureTransform(), boardToEffect));
        plates_[plate]->setVisible(true);
    }
}

void GameReadyCountEffect::startCount() {
    const Group kind = group();
    if (kind == Group::kNone) return;
    if (board_) {
        // The group's End movement makes the board leave; in the ordinary and story groups its
        // completion sends the End report.
        board_->getAnimation()->play(kind == Group::kOrdinary  ? kOrdinaryEnd
                                     : kind == Group::kStories ? kStoriesEnd
                                                               : kGoldEnd);
    }
    if (count_) {
        count_->setVisible(true);
        // In the coin group the completion of this Begin movement, not the board, sends
        // kBoundenceReport.
        count_->getAnimation()->play(kCountBegin);
    }
    // The coin group plays no count sound; the others play it once, kCountSoundDelay seconds after
    // the count starts, through a delay-then-call sequence run on this node.
    if (kind != Group::kGold) {
        const auto countSound = static_cast<engine2d::CCCallFuncSelector>(&GameReadyCountEffect::playCountSound);
        runAction(engine2d::CCSequence::create(engine2d::CCDelayTime::create(kCountSoundDelay),
                                               engine2d::CCCallFunc::create(this, countSound), nullptr));
    }
    // Without the armature whose movement ends the count, the round would never start: the
    // count ends at once.
    if (!(kind == Group::kGold ? count_ : board_)) {
        report(kEndReport);
        report(kBoundenceReport);
    }
}

void GameReadyCountEffect::playCountSound() { SoundManager::sharedSoundManager()->playEffect(kSoundReadyCount); }

void GameReadyCountEffect::onMovementEvent(CCArmature* /*armature*/, engine2d::extension::MovementEventType type,
                                           const char* movementName) {
    // Only finished movements, whole or one loop, move the chains on; every other event type is
    // ignored.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    // A null name becomes empty, which matches no movement.
    const std::string movement = movementName ? movementName : "";
    switch (group()) {
    case Group::kOrdinary: handleOrdinary(movement); break;
    case Group::kStories: handleStories(movement); break;
    case Group::kGold: handleGold(movement); break;
    case Group::kNone: break;
    }
}

// Every branch matches a movement only the board plays, so board_ is loaded whenever one is taken.
void GameReadyCountEffect::handleOrdinary(const std::string& movement) {
    if (movement == kOrdinaryBegin) {
        board_->getAnimation()->play(kOrdinaryContinued);
    } else if (movement == kOrdinaryContinued) {
        // light_ exists only in the boss level, so elsewhere this does nothing.
        if (light_) light_->setVisible(true);
    } else if (movement == kOrdinaryEnd) {
        board_->getAnimation()->play(kOrdinaryBoundence);
        if (count_) count_->getAnimation()->play(kCountEnd);
        report(kEndReport);
    } else if (movement == kOrdinaryBoundence) {
        report(kBoundenceReport);
    }
}

// The ordinary chain without the light step; a finished Continued does nothing here.
void GameReadyCountEffect::handleStories(const std::string& movement) {
    if (movement == kStoriesBegin) {
        board_->getAnimation()->play(kStoriesContinued);
    } else if (movement == kStoriesEnd) {
        board_->getAnimation()->play(kStoriesBoundence);
        if (count_) count_->getAnimation()->play(kCountEnd);
        report(kEndReport);
    } else if (movement == kStoriesBoundence) {
        report(kBoundenceReport);
    }
}

// The coin chain splits its reports: the board's End sends End, while the count's Begin completion
// ends the count and sends Boundence.
void GameReadyCountEffect::handleGold(const std::string& movement) {
    if (movement == kGoldBegin) {
        board_->getAnimation()->play(kGoldContinued);
    } else if (movement == kGoldEnd) {
        report(kEndReport);
    } else if (movement == kCountBegin) {
        if (count_) count_->getAnimation()->play(kCountEnd);
        report(kBoundenceReport);
    }
}

// With no delegate set, the report is dropped.
void GameReadyCountEffect::report(const char* name) {
    if (delegate) delegate->onEffectFinished(name);
}

}  // namespace Brivel
