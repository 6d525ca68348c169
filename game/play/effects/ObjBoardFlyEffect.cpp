/*
 * Builds a target-board armature centred in the playfield, keeps it hidden, and flies it once when
 * play is called. The three caption labels are children of the board. They get text at init (the
 * middle plate only) or through setTexts, and each change refits all named plates to one shared
 * size. While the movement runs, update copies each plate bone's armature transform onto its
 * label. The first complete or loop-complete event disconnects the listener, tells the delegate,
 * hides the middle label, stops updates and schedules removal.
 */
#include "game/play/effects/ObjBoardFlyEffect.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBone.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/effects/EffectTiming.h"
#include "game/play/effects/GameEffectDelegate.h"
#include "game/play/effects/PlateNames.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

namespace Brivel {

namespace {

using engine2d::extension::CCArmature;

constexpr const char* kBoardFile = "animation/Ani_common_TargetBoard.ExportJson";
constexpr const char* kBoardName = "Ani_common_TargetBoard";
constexpr const char* kFlyEndName = "ObjBoardFlyEffectEnd";
// Bone names of plates 1 to 3, in the same order as plates_; update pairs a bone and a label by
// their index.
constexpr std::array<const char*, 3> kTargetPlateBones = {"1", "2", "3"};
constexpr int kPlateZOrder = 6;
constexpr float kTargetPlateFontSize = 48.0f;
constexpr float kTargetPlateTextWidth = 110.0f;  // board points: a name keeps clear of its plate's rims
constexpr float kLandingSoundDelay = 0.4f;  // seconds after the start
constexpr float kRestingHalfHeight = 75.0f;  // board points: its picture and title plate at rest
constexpr SoundId kSoundCardMove = 50;
constexpr SoundId kSoundBoard = 524;

}  // namespace

// Construction goes through initWithText; the point argument is never read.
ObjBoardFlyEffect* ObjBoardFlyEffect::create(const engine2d::CCPoint& /*point*/, const std::string& firstText,
                                             int spare) {
    return engine2d::ccCreateWith(new ObjBoardFlyEffect(), [&](ObjBoardFlyEffect* effect) {
        return effect->initWithText(firstText, spare);
    });
}

bool ObjBoardFlyEffect::initWithText(const std::string& firstText, int spare) {
    if (!CCNode::init()) return false;
    // Registers the export file before the armature is created, so CCArmature::create can find the
    // armature named kBoardName in it.
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kBoardFile);
    board_ = CCArmature::create(kBoardName);
    if (!board_) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no target board: armature '%s' is missing", kBoardName);
        return false;
    }
    board_->setPosition(engine2d::CCPoint(gPlayfieldDesignSize.width * 0.5f, gPlayfieldDesignSize.height * 0.5f));
    addChild(board_);
    // The board stays hidden until play. The artwork scale set here also scales the labels added
    // to the board below.
    board_->setVisible(false);
    board_->setScale(gArtworkScale);
    // The end of the board's movement drives the finish: onMovementEvent reports to the delegate
    // and schedules removal.
    board_->getAnimation()->MovementEventSignal.connect(this, &ObjBoardFlyEffect::onMovementEvent);
    spare_ = spare;
    firstText_ = firstText;
    started_ = false;

    // Only the middle plate gets the first text at init. Plates 1 and 3 start empty, which
    // fitPlateNames skips, so they keep the caption size.
    const std::array<const char*, 3> texts = {"", firstText_.c_str(), ""};
    for (std::size_t plate = 0; plate < plates_.size(); ++plate) {
        plates_[plate] = createCaptionLabel(texts[plate], "Arial", kTargetPlateFontSize);
        // A label that could not be made leaves its slot null; setTexts, update and
        // onMovementEvent each check for that.
        if (!plates_[plate]) continue;
        plates_[plate]->setVisible(false);
        board_->addChild(plates_[plate]);
    }
    fitPlateNames(plates_, kTargetPlateFontSize, kTargetPlateTextWidth);
    return true;
}

void ObjBoardFlyEffect::setTexts(const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    auto put = [this](std::size_t plate, const std::string& text) {
        if (plates_[plate]) plates_[plate]->setString(text.c_str());
    };
    // A single text replaces only the middle plate and leaves plates 1 and 3 as they were. Two
    // texts, e.g. {"A","B"}, fill plates 1 and 2 and leave plate 3 unchanged.
    if (texts.size() == 1) {
        put(1, texts[0]);
    } else {
        for (std::size_t plate = 0; plate < plates_.size() && plate < texts.size(); ++plate) put(plate, texts[plate]);
    }
    // Refit after every change, since fitPlateNames gives every named plate the smallest size any
    // of them needed.
    fitPlateNames(plates_, kTargetPlateFontSize, kTargetPlateTextWidth);
}

void ObjBoardFlyEffect::play() {
    // started_ is never reset, so each effect flies at most once.
    if (started_) return;
    board_->setVisible(true);
    board_->getAnimation()->play(kBoardName);
    started_ = true;
    // Updates start with the movement, so the labels follow their bones from its first frame.
    scheduleUpdate();
    SoundManager::sharedSoundManager()->playEffect(kSoundCardMove);
    const auto landingSound = static_cast<engine2d::CCCallFuncSelector>(&ObjBoardFlyEffect::playLandingSound);
    // The landing sound comes kLandingSoundDelay (0.4 s) after the start, through an action run on
    // this node.
    runAction(engine2d::CCSequence::create(engine2d::CCDelayTime::create(kLandingSoundDelay),
                                           engine2d::CCCallFunc::create(this, landingSound), nullptr));
}

// Scales the resting half height by the artwork scale, e.g. 75 × 2 = 150 design points when
// gArtworkScale is 2.
float ObjBoardFlyEffect::restingHalfHeight() { return kRestingHalfHeight * gArtworkScale; }

void ObjBoardFlyEffect::update(float /*dt*/) {
    // The labels ride on the plates: each takes its bone's place and the bone's own picture goes.
    for (std::size_t plate = 0; plate < plates_.size(); ++plate) {
        engine2d::extension::CCBone* bone = board_->getBone(kTargetPlateBones[plate]);
        if (!bone) continue;
        const engine2d::CCAffineTransform transform = bone->nodeToArmatureTransform();
        // The opacity is zeroed before the label check, so a plate whose label failed still shows
        // no bone picture.
        bone->setOpacity(0);
        if (!plates_[plate]) continue;
        // The transform is relative to the armature, and the labels are the armature's children,
        // so it puts each label on its bone every frame.
        plates_[plate]->setAdditionalTransform(transform);
        plates_[plate]->setVisible(true);
        plates_[plate]->setZOrder(kPlateZOrder);
    }
}

void ObjBoardFlyEffect::onMovementEvent(CCArmature* /*armature*/, engine2d::extension::MovementEventType type,
                                        const char* /*movementName*/) {
    // Every other event type is ignored.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    // A looping board would wrap again before the removal: the end is told once.
    board_->getAnimation()->MovementEventSignal.disconnect(this);
    // The delegate hears kFlyEndName before the label is hidden and before removal is scheduled.
    if (delegate) delegate->onEffectFinished(kFlyEndName);
    // Only the middle plate is hidden here; plates 1 and 3 stay on the board until the node is
    // removed.
    if (plates_[1]) plates_[1]->setVisible(false);
    // With updates stopped, the labels keep the transforms the last frame gave them.
    unscheduleUpdate();
    // Removal from the parent comes kEffectRemovalDelay later, through removeSelf, and not inside
    // this event callback.
    scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&ObjBoardFlyEffect::removeSelf), kEffectRemovalDelay);
}

void ObjBoardFlyEffect::playLandingSound() { SoundManager::sharedSoundManager()->playEffect(kSoundBoard); }

void ObjBoardFlyEffect::removeSelf(float /*dt*/) { removeFromParent(); }

}  // namespace Brivel
