/*
 * Runs one lollipop through its life on the board. throwOnto marks it thrown, and update, called
 * every frame, steps through the states listed in the header; the armatures' loop event moves it
 * from appearing to its flash. appear fixes the covered box from the object's picture once the
 * world can supply one. covers, hitTest and tryTake test taps against that box. Taking it plays
 * the smog again and frees the lollipop once the smog is half through.
 */
#include "game/play/bosses/CCLollipop.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/effects/EffectArt.h"

#include <algorithm>
#include <cmath>

namespace Brivel {

namespace {

using engine2d::extension::CCArmature;

constexpr SoundId kSoundCandy = 604;
constexpr SoundId kSoundTaken = 605;
// The covered box is half again the object's fitted size on each axis.
constexpr float kCoverFactor = 1.5f;
constexpr const char* kSmog = "Ani_magic_smog";
constexpr const char* kCandy = "Ani_magic_lollipop";
constexpr const char* kFlash = "Ani_magic_flashOnLollipop";

// True only while the armature is playing and at least half its movement is done; a stopped
// armature never counts as past half.
bool pastHalf(CCArmature* armature) {
    return armature->getAnimation()->getIsPlaying() && armature->getAnimation()->getCurrentPercent() >= 0.5f;
}

}  // namespace

CCLollipop* CCLollipop::create(CCBossDelegate* world) {
    auto* lollipop = new CCLollipop();
    lollipop->world = world;
    if (!lollipop->init()) {
        delete lollipop;
        return nullptr;
    }
    lollipop->autorelease();
    return lollipop;
}

bool CCLollipop::init() {
    if (!CCNode::init()) return false;
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("animation/Ani32_6.plist", "animation/Ani32_6.png");
    manager->addSpriteFrameFromFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
    manager->addSpriteFrameFromFile("animation/Ani8_2.plist", "animation/Ani8_2.png");
    smog = armatureFromFile("animation/Ani_magic_smog.ExportJson", kSmog);
    candy = armatureFromFile("animation/Ani_magic_lollipop.ExportJson", kCandy);
    flash = armatureFromFile("animation/Ani_magic_flashOnLollipop.ExportJson", kFlash);
    // Each armature stays hidden until its step in update shows it. All three report to
    // onMovementEvent, which tells them apart by pointer.
    for (CCArmature* armature : {candy, smog, flash}) {
        if (!armature) continue;
        armature->setScale(gArtworkScale * 0.5f);
        armature->setVisible(false);
        armature->getAnimation()->MovementEventSignal.connect(this, &CCLollipop::onMovementEvent);
        addChild(armature);
    }
    // Starts in state 0 with an empty box, so nothing is hit until a throw followed by appear.
    free();
    scheduleUpdate();
    return true;
}

void CCLollipop::onShown() {}

void CCLollipop::onTaken() {}

void CCLollipop::throwOnto(PlacedObject* target) {
    object = target;
    state = 1;
    touched = false;
    coverSize = engine2d::CCSize();
}

bool CCLollipop::covers(const engine2d::CCPoint& point) const {
    // An empty box means nothing is covered, so lollipops that are free, or thrown but not yet
    // appeared, reject every point.
    if (coverSize.width <= 0.0f || coverSize.height <= 0.0f) return false;
    return std::abs(point.x - center.x) <= coverSize.width / 2.0f &&
           std::abs(point.y - center.y) <= coverSize.height / 2.0f;
}

bool CCLollipop::hitTest(const engine2d::CCPoint& point) const { return state != 0 && covers(point); }

bool CCLollipop::tryTake(const engine2d::CCPoint& point) {
    if (!covers(point)) return false;
    // An untouched lollipop can be taken in any state that is not free (in practice 2, 3 or 4,
    // since state 1 has no box); a touched one only in state 3. A tap on a lollipop already in
    // state 5 or 6 is therefore refused.
    if (touched ? state != 3 : state == 0) return false;
    SoundManager::sharedSoundManager()->playEffect(kSoundTaken);
    // The object is cleared before returning, so a caller that needs it must read it first.
    object = nullptr;
    state = 5;
    touched = true;
    onTaken();
    return true;
}

void CCLollipop::free() {
    // The armatures are left as they are; the next appear and update position and replay them.
    object = nullptr;
    state = 0;
    coverSize = engine2d::CCSize();
}

void CCLollipop::appear() {
    engine2d::CCSprite* picture = object && world ? world->objectSprite(object) : nullptr;
    // Without a picture the lollipop stays in state 1, and update retries this every frame.
    if (!picture) return;
    touched = false;
    center = picture->getPosition();
    const engine2d::CCSize fitted = world->objectFittedSize(object);
    // Example: a fitted size of 40 by 60 gives a box of 60 by 90.
    coverSize = engine2d::CCSize(fitted.width * kCoverFactor, fitted.height * kCoverFactor);
    if (smog) {
        const engine2d::CCSize content = smog->getContentSize();
        if (content.width > 0.0f && content.height > 0.0f) {
            // The larger ratio makes the smog cover the box on both axes. With smog content of 100
            // by 100 and a box of 60 by 90 the scale is 0.9, and all three armatures share it.
            const float scale = std::max(coverSize.width / content.width, coverSize.height / content.height);
            for (CCArmature* armature : {candy, smog, flash}) {
                if (armature) armature->setScale(scale);
            }
        }
        smog->setPosition(center);
        smog->setVisible(true);
        smog->getAnimation()->play(kSmog);
    }
    state = 2;
}

void CCLollipop::update(float dt) {
    (void)dt;
    switch (state) {
    case 1: appear(); break;
    case 2:
        // The visibility check makes the candy start, and its sound play, only once: on the first
        // frame past half.
        if (smog && candy && !candy->isVisible() && pastHalf(smog)) {
            candy->setPosition(smog->getPosition());
            candy->setVisible(true);
            candy->getAnimation()->play(kCandy);
            SoundManager::sharedSoundManager()->playEffect(kSoundCandy);
        }
        break;
    case 4:
        // The flash starts on the frame after onMovementEvent set state 4, at the candy's
        // position.
        if (flash) {
            flash->setPosition(candy ? candy->getPosition() : center);
            flash->setVisible(true);
            flash->getAnimation()->play(kFlash);
        }
        state = 3;
        onShown();
        break;
    case 5:
        if (smog) {
            // The smog replays where appear put it, over the candy.
            smog->setVisible(true);
            smog->getAnimation()->play(kSmog);
        }
        state = 6;
        break;
    case 6:
        // Without smog the candy is removed at once.
        if (!smog || pastHalf(smog)) {
            if (candy) {
                candy->getAnimation()->stop();
                candy->setVisible(false);
            }
            free();
        }
        break;
    default: break;
    }
}

void CCLollipop::onMovementEvent(CCArmature* armature, engine2d::extension::MovementEventType type,
                                 const char* movementName) {
    (void)movementName;
    // A finished smog hides itself whatever the state.
    if (type == engine2d::extension::MovementComplete && armature == smog) {
        smog->setVisible(false);
        return;
    }
    // The candy's first loop shows it whole: the flash comes next. Only a lollipop whose candy is
    // appearing moves on, so that no event brings back a free or taken lollipop.
    if (type != engine2d::extension::MovementLoopComplete || state != 2) return;
    // The smog is cut short once the candy has looped; update then plays the flash in state 4.
    if (smog) {
        smog->setVisible(false);
        smog->getAnimation()->stop();
    }
    if (candy) candy->getAnimation()->stop();
    if (flash) flash->getAnimation()->stop();
    state = 4;
}

}  // namespace Brivel
