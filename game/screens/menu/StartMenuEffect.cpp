/*
 * Builds and animates the start screen's art as one node. Init adds the title and its fire, then
 * the role, the sparkles, the light, the device frame and the space background, then the aircraft.
 * Any piece whose armature or picture fails to load is left out. Two timers then drive the screen:
 * stepSparkles runs every frame for the twinkles and the space star, and update pins the
 * aircraft's fire to whichever engine bone the current movement uses. The aircraft's movement
 * events chain one movement into the next, and handleTouch, fed by the start screen, presses the
 * role and starts the aircraft's touch movement. The process-wide aircraftHasFlown flag chooses
 * between the fly-in and the continuing flight.
 */
#include "game/screens/menu/StartMenuEffect.h"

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
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/backgrounds/SpaceBgEffect.h"
#include "game/play/effects/EffectArt.h"
#include "game/screens/menu/RoleDelegate.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::CCSize;
using engine2d::CCSprite;
using engine2d::extension::CCArmature;

// The aircraft's three movements. engineBoneOf and onAircraftMovement compare the current movement
// name against these.
constexpr const char* kFlying = "Ani_Aircraft_Flying";
constexpr const char* kContinue = "Ani_Aircraft_Continue";
constexpr const char* kTouch = "Ani_Aircraft_Touch";
constexpr const char* kTouchPlaneAchievement = "grp.touchPlane100";
// The achievement is reported on every aircraft touch whose returned count is above this. For
// example, a returned 101 reports it and a returned 100 does not.
constexpr int kTouchPlaneAchievementAfter = 100;  // touches
constexpr SoundId kSoundRocket = 530;
constexpr SoundId kSoundStartPlane = 532;
// How long the rocket sound plays during the first fly-in before the sequence stops it.
constexpr float kRocketSeconds = 1.4f;
constexpr float kLightTurnSeconds = 16.0f;  // one whole turn
// Degrees per second that each sparkle adds to the shared rotation_.
constexpr float kSparkleDegreesPerSecond = 78.53982f;
// Z-order of most of the art. The turning light (0), the star1 and the device frame (1) and the
// portrait (2) sit below it, and star2 (4) sits above it.
constexpr int kForegroundZOrder = 3;
// The offset the role and portrait move by on a press: 2 points right and 2 down. A release
// applies the negation.
const CCPoint kRolePress(2.0f, -2.0f);

enum class Device { kWidePhone, kPhone, kPad };

// The pad test runs first, so a pad is never taken for a wide phone, whatever the four-inch check
// says.
Device currentDevice() {
    if (engine2d::isPadDevice()) return Device::kPad;
    return engine2d::isFourInchPhone() ? Device::kWidePhone : Device::kPhone;
}

// Points from the right edge to the small sparkle.
float smallSparkleInset(Device device) {
    switch (device) {
    case Device::kWidePhone: return 220.0f;
    case Device::kPhone: return 180.0f;
    case Device::kPad: return 170.0f;
    }
    return 0.0f;
}

// Names the sprite frame of the device frame that addSparklesAndFrame sets at the bottom centre.
const char* deviceFrameName(Device device) {
    switch (device) {
    case Device::kWidePhone: return "ui_wide.png";
    case Device::kPhone: return "ui_phone.png";
    case Device::kPad: return "ui_pad.png";
    }
    return "";
}

// The aircraft's bone that the fire sits on in the movement; null in any other movement.
const char* engineBoneOf(const std::string& movement) {
    if (movement == kFlying) return "Layer1";
    if (movement == kContinue) return "Layer4";
    if (movement == kTouch) return "Layer3";
    return nullptr;
}

// The export file with its sprite sheet, then the armature; null (logged) when it is missing.
CCArmature* loadSheetArmature(const char* image, const char* plist, const char* exportFile, const char* name) {
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(image, plist,
                                                                                                exportFile);
    return CCArmature::create(name);
}

// Truncates toward zero, then clamps into a byte. For example, 300.7 becomes 255, 127.5 becomes
// 127 and -3 becomes 0.
std::uint8_t opacityOf(float value) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

}  // namespace

// Starts false, so the first StartMenuEffect made in the process plays the fly-in.
bool StartMenuEffect::aircraftHasFlown = false;

StartMenuEffect* StartMenuEffect::create(float first, float second) {
    return engine2d::ccCreateWith(new StartMenuEffect(),
                                  [&](StartMenuEffect* effect) { return effect->initWithValues(first, second); });
}

// The order matters. addTitleAndFire measures titleSize_, which addRole needs to place the role.
// Without a title, titleSize_ stays zero and the role goes to x 0 on a wide phone, or to the
// design centre elsewhere.
bool StartMenuEffect::initWithValues(float first, float second) {
    if (!CCNode::init()) return false;
    first_ = first;
    second_ = second;
    addTitleAndFire();
    addRole();
    addSparklesAndFrame();
    addAircraft();
    // The clocks and phases restart after the pieces are built. stepSparkles, scheduled inside
    // addSparklesAndFrame, has not run yet.
    aircraftTouched_ = false;
    fourSecondClock_ = twoSecondClock_ = rotation_ = 0.0f;
    phaseA_ = phaseB_ = 0;
    // update then runs every frame, which keeps the fire on the aircraft.
    scheduleUpdate();
    return true;
}

void StartMenuEffect::addTitleAndFire() {
    const float scale = gArtworkScale;
    const CCSize& design = gDesignSize;
    CCArmature* title = loadSheetArmature("animation/Ani8_5.png", "animation/Ani8_5.plist",
                                          "animation/Ani_title.ExportJson", "Ani_title");
    // The title is centred horizontally with its top edge on the design top: y is the height minus
    // half its scaled height.
    if (title) {
        title->setScale(scale);
        titleSize_ = scaledSizeOf(title);
        title->getAnimation()->play("Ani_title_play");
        title->setPosition(CCPoint(design.width * 0.5f, design.height - titleSize_.height * 0.5f));
    }
    CCArmature* fire = loadSheetArmature("animation/Ani8_2.png", "animation/Ani8_2.plist",
                                         "animation/Ani_Fire.ExportJson", "Ani_Fire");
    if (fire) {
        fire->setScale(scale);
        const CCSize fireSize = scaledSizeOf(fire);
        fire->getAnimation()->play("Ani_Fire_play");
        // The fire sits at the title's right edge, pulled in by an eighth of its own width, and
        // 0.9 of its height above the title's bottom edge. For example, a 200×80 title with a
        // 40×40 fire on a 480×320 design gives x 240+100−5 = 335 and y 320−80+36 = 276.
        fire->setPosition(CCPoint(design.width * 0.5f + titleSize_.width * 0.5f - fireSize.width * 0.125f,
                                  design.height - titleSize_.height + fireSize.height * 0.9f));
        addChild(fire, kForegroundZOrder);
    }
    // The title is added after the fire at the same z-order, so it draws over the fire.
    if (title) addChild(title, kForegroundZOrder);

    smallSparkle_ = spriteOfFrame("XingGuangSan.png");
    if (smallSparkle_) {
        // This scale holds only until stepSparkles first runs and sets the small sparkle's scale
        // from its two-second clock.
        smallSparkle_->setScale(scale * 0.5f * 0.3f);
        const float inset = smallSparkleInset(currentDevice());
        // The position is truncated to whole points. For example, a phone with a 480-wide design
        // puts the sparkle at x 300, 10 points below the top.
        smallSparkle_->setPosition(CCPoint(static_cast<float>(static_cast<int>(design.width - inset)),
                                           static_cast<float>(static_cast<int>(design.height - 10.0f))));
        addChild(smallSparkle_, kForegroundZOrder);
    }
}

void StartMenuEffect::addRole() {
    const float scale = gArtworkScale;
    const CCSize& design = gDesignSize;
    const float y = design.height - titleSize_.height * 0.5f;
    // On a wide phone the role stands a quarter of the title's width from the left edge. Elsewhere
    // it stands a quarter of the title's width left of the title's left edge: with a 200-wide
    // title on a 480 design, 240 − 100 − 50 = 90.
    rolePosition_ = currentDevice() == Device::kWidePhone
                        ? CCPoint(titleSize_.width * 0.25f, y)
                        : CCPoint(design.width * 0.5f - titleSize_.width * 0.5f - titleSize_.width * 0.25f, y);
    role_ = loadSheetArmature("animation/Ani32_1.png", "animation/Ani32_1.plist", "animation/Ani_Role.ExportJson",
                              "Ani_Role");
    if (role_) {
        role_->getAnimation()->play("Ani_Role_play");
        role_->setPosition(rolePosition_);
        role_->setScale(scale);
        addChild(role_, kForegroundZOrder);
    }
    // The star armature comes from the role's sheet and sits 5% above the role's y, so y 280
    // becomes 294. moveRole never moves it.
    CCArmature* star = loadSheetArmature("animation/Ani32_1.png", "animation/Ani32_1.plist",
                                         "animation/DiTuAnNiu.ExportJson", "DiTuAnNiu");
    if (star) {
        star->getAnimation()->play("Ani_Mapbutton_Star");
        star->setPosition(CCPoint(rolePosition_.x, rolePosition_.y * 1.05f));
        star->setScale(scale * 0.7f);
        addChild(star, kForegroundZOrder);
    }
}

void StartMenuEffect::addSparklesAndFrame() {
    const float scale = gArtworkScale;
    const CCSize& design = gDesignSize;
    // The light is centred on the bottom edge at two thirds of the width, at three times the
    // artwork scale. It turns 360° every kLightTurnSeconds forever, under everything else.
    if (CCSprite* light = CCSprite::create("animation/XingFengMianGuang.png")) {
        light->setScale(scale * 3.0f);
        light->setPosition(CCPoint(design.width / 3.0f * 2.0f, 0.0f));
        light->runAction(engine2d::CCRepeatForever::create(engine2d::CCRotateBy::create(kLightTurnSeconds, 360.0f)));
        addChild(light, 0);
    }
    if (CCSprite* star = spriteOfFrame("star1.png")) {
        star->setScale(0.5f);
        // star1 is centred on the right edge with its bottom on the screen's bottom.
        star->setPosition(CCPoint(design.width, scaledSizeOf(star).height * 0.5f));
        addChild(star, 1);
    }
    const Device device = currentDevice();
    if (CCSprite* frame = spriteOfFrame(deviceFrameName(device))) {
        frame->setScale(0.5f);
        frame->setPosition(CCPoint(design.width * 0.5f, scaledSizeOf(frame).height * 0.5f));
        addChild(frame, 1);
    }
    // The space background is kept only when it made its star. Otherwise spaceBackground_ stays
    // null and stepSparkles never plays it.
    SpaceBgEffect* space =
        SpaceBgEffect::create(this, static_cast<int>(design.width), static_cast<int>(design.height), 1, true);
    if (space && space->star()) {
        spaceBackground_ = space;
        addChild(spaceBackground_, kForegroundZOrder);
    }
    // Scheduled with no interval, so stepSparkles runs every frame alongside update.
    schedule(static_cast<engine2d::CCScheduleSelector>(&StartMenuEffect::stepSparkles));

    largeSparkle_ = spriteOfFrame("XingGuangSan.png");
    if (largeSparkle_) {
        largeSparkle_->setScale(scale * 0.5f);
        // The x is truncated like the small sparkle's. This scale also lasts only until
        // stepSparkles sets it from the four-second clock.
        const float inset = device == Device::kWidePhone ? 150.0f : 120.0f;
        largeSparkle_->setPosition(CCPoint(static_cast<float>(static_cast<int>(design.width - inset)), 75.0f));
        addChild(largeSparkle_, kForegroundZOrder);
    }
}

void StartMenuEffect::addAircraft() {
    const float scale = gArtworkScale;
    const CCSize& design = gDesignSize;
    aircraft_ = loadSheetArmature("animation/Ani8_4.png", "animation/Ani8_4.plist", "animation/Ani_Aircraft.ExportJson",
                                  "Ani_Aircraft");
    if (aircraft_) {
        aircraft_->setPosition(CCPoint(design.width * 0.5f, design.height * 0.5f));
        aircraft_->setScale(scale);
        addChild(aircraft_, kForegroundZOrder);
        // The signal is connected before any movement plays, so even the first movement's
        // completion reaches onAircraftMovement.
        aircraft_->getAnimation()->MovementEventSignal.connect(this, &StartMenuEffect::onAircraftMovement);
        // Only the first effect in the process flies in. The rocket sound plays for kRocketSeconds
        // and then stops, through a sequence that runs on this node.
        if (!aircraftHasFlown) {
            aircraft_->getAnimation()->play(kFlying);
            aircraftHasFlown = true;
            runAction(engine2d::CCSequence::create(
                engine2d::CCCallFunc::create(
                    this, static_cast<engine2d::CCCallFuncSelector>(&StartMenuEffect::playRocketSound)),
                engine2d::CCDelayTime::create(kRocketSeconds),
                engine2d::CCCallFunc::create(
                    this, static_cast<engine2d::CCCallFuncSelector>(&StartMenuEffect::stopRocketSound)),
                nullptr));
        } else {
            // Later start screens go straight to the continuing flight.
            aircraft_->getAnimation()->play(kContinue);
        }
        // The fire is a hidden child at the aircraft's origin. update shows it once the current
        // movement's engine bone is found.
        aircraftFire_ = loadSheetArmature("animation/Ani8_2.png", "animation/Ani8_2.plist",
                                          "animation/Pic_Aircraft_Fire.ExportJson", "Pic_Aircraft_Fire");
        if (aircraftFire_) {
            aircraftFire_->getAnimation()->playByIndex(0);
            aircraftFire_->setVisible(false);
            aircraftFire_->setPosition(CCPoint(0.0f, 0.0f));
            aircraft_->addChild(aircraftFire_);
        }
    }
    if (CCSprite* star = spriteOfFrame("star2.png")) {
        star->setScale(scale);
        const CCSize size = scaledSizeOf(star);
        // star2 hangs an eighth of its width past the left edge, with its centre one height up,
        // above everything else.
        star->setPosition(CCPoint(-size.width * 0.125f, size.height));
        addChild(star, 4);
    }
}

void StartMenuEffect::stepSparkles(float dt) {
    // The space background plays each time this clock passes one second.
    backgroundClock_ += dt;
    if (spaceBackground_ && backgroundClock_ > 1.0f) {
        spaceBackground_->play();
        backgroundClock_ = 0.0f;
    }
    // The large sparkle's four-second cycle: phase 0 fades in over the first second, phase 1 holds
    // from 1 to 3 seconds, phase 2 fades out from 3 to 4 seconds, and then the clock restarts.
    fourSecondClock_ += dt;
    if (fourSecondClock_ > 1.0f) phaseA_ = 1;
    if (fourSecondClock_ > 3.0f) phaseA_ = 2;
    if (fourSecondClock_ > 4.0f) {
        phaseA_ = 0;
        fourSecondClock_ = 0.0f;
    }
    if (largeSparkle_) {
        rotation_ += dt * kSparkleDegreesPerSecond;
        largeSparkle_->setRotation(rotation_);
        const float clock = fourSecondClock_;
        // For example, clock 0.5 in phase 0 gives scale 0.125 and opacity 100, clock 2 gives 0.25
        // and 200, and clock 3.5 gives 0.125 and 100.
        const float sparkleScale = phaseA_ == 0 ? clock * 0.25f : phaseA_ == 1 ? 0.25f : 0.25f - (clock - 3.0f) * 0.25f;
        const float opacity = phaseA_ == 0 ? clock * 200.0f : phaseA_ == 1 ? 200.0f : 200.0f - (clock - 3.0f) * 200.0f;
        largeSparkle_->setScale(sparkleScale);
        largeSparkle_->setOpacity(opacityOf(opacity));
    }

    // The small sparkle's two-second cycle: it grows and brightens for a second, then shrinks and
    // fades for a second.
    twoSecondClock_ += dt;
    if (twoSecondClock_ > 1.0f) phaseB_ = 1;
    if (twoSecondClock_ > 2.0f) {
        phaseB_ = 0;
        twoSecondClock_ = 0.0f;
    }
    if (smallSparkle_) {
        rotation_ += dt * kSparkleDegreesPerSecond;
        smallSparkle_->setRotation(rotation_);
        const float clock = twoSecondClock_;
        // For example, clock 0.4 gives scale 0.06 and opacity 102, and clock 1.5 gives 0.075 and
        // 127.
        smallSparkle_->setScale(phaseB_ == 0 ? clock * 0.15f : 0.15f - (clock - 1.0f) * 0.15f);
        smallSparkle_->setOpacity(opacityOf(phaseB_ == 0 ? clock * 255.0f : 255.0f - (clock - 1.0f) * 255.0f));
    }
}

// Each frame, the current movement picks the engine bone. That bone is hidden and its armature
// transform is copied onto the fire, so the fire follows it. For any other movement, or a missing
// bone, nothing changes and the fire keeps its last place and visibility.
void StartMenuEffect::update(float /*dt*/) {
    if (!aircraft_) return;
    const std::string movement = aircraft_->getAnimation()->getCurrentMovementID();
    const char* boneName = engineBoneOf(movement);
    engine2d::extension::CCBone* bone = boneName ? aircraft_->getBone(boneName) : nullptr;
    if (!bone) return;
    bone->setVisible(false);
    if (!aircraftFire_) return;
    aircraftFire_->setAdditionalTransform(bone->nodeToArmatureTransform());
    aircraftFire_->setVisible(true);
}

void StartMenuEffect::onAircraftMovement(CCArmature* /*armature*/, engine2d::extension::MovementEventType type,
                                         const char* movementName) {
    // Only the end of a movement or of a loop matters. A null name is treated as empty and matches
    // no movement.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    const std::string movement = movementName ? movementName : "";
    // The fly-in and the touch movement both hand over to the continuing flight. The touch
    // movement also clears aircraftTouched_.
    if (movement == kFlying) {
        aircraft_->getAnimation()->play(kContinue);
    } else if (movement == kTouch) {
        aircraft_->getAnimation()->play(kContinue);
        aircraftTouched_ = false;
    }
}

void StartMenuEffect::onExit() {
    stopRocketSound();
    CCNode::onExit();
}

void StartMenuEffect::playRocketSound() { SoundManager::sharedSoundManager()->playEffect(kSoundRocket); }

void StartMenuEffect::stopRocketSound() { SoundManager::sharedSoundManager()->stopEffect(kSoundRocket); }

// Replaces any earlier portrait. Any id n other than 0 shows "small<n>.png", so 12 gives
// small12.png. The portrait stands where the role stands now, even while it is pressed, under the
// role at z 2.
void StartMenuEffect::setPlayerIcon(int characterId) {
    characterId_ = characterId;
    if (portrait_) {
        removeChild(portrait_);
        portrait_ = nullptr;
    }
    const std::string portrait =
        characterId == 0 ? std::string("star3.png") : "small" + std::to_string(characterId) + ".png";
    portrait_ = spriteOfFrame(portrait.c_str());
    // If the frame is missing, portrait_ stays null and moveRole moves the role alone.
    if (!portrait_) return;
    portrait_->setPosition(role_ ? role_->getPosition() : rolePosition_);
    portrait_->setScale(gArtworkScale);
    addChild(portrait_, 2);
}

// The role's box, centred on its position with its scaled size. Callers must check role_ first, as
// roleReacts does.
engine2d::CCRect StartMenuEffect::roleBox() const {
    const CCSize size = scaledSizeOf(role_);
    const CCPoint& centre = role_->getPosition();
    return engine2d::CCRect(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, size.width, size.height);
}

// Character 0 never reacts, so the star3 portrait cannot be pressed.
bool StartMenuEffect::roleReacts(const CCPoint& point) const {
    return role_ && characterId_ != 0 && roleBox().containsPoint(point);
}

// Expects role_ to be set; it is only called after roleReacts succeeded.
void StartMenuEffect::moveRole(const CCPoint& by) {
    if (portrait_) portrait_->setPosition(portrait_->getPosition() + by);
    role_->setPosition(role_->getPosition() + by);
}

void StartMenuEffect::handleTouch(const CCPoint& point, bool began) {
    if (!began) {
        // Also when the touch began outside the box: the role comes back all the same.
        if (roleReacts(point)) {
            moveRole(CCPoint(-kRolePress.x, -kRolePress.y));
            if (roleDelegate) roleDelegate->onRoleTouched(false);
        }
        return;
    }
    // A press on the role shifts it by kRolePress and tells the delegate. The same touch can still
    // go on to hit the aircraft.
    if (roleReacts(point)) {
        moveRole(kRolePress);
        if (roleDelegate) roleDelegate->onRoleTouched(true);
    }
    if (!aircraft_) return;
    const CCSize size = scaledSizeOf(aircraft_);
    const CCPoint& centre = aircraft_->getPosition();
    // The aircraft's box is its full width but twice its height, centred on it. For example,
    // 100×50 at (240,160) spans x 190–290 and y 110–210.
    const engine2d::CCRect box(centre.x - size.width * 0.5f, centre.y - size.height, size.width, size.height * 2.0f);
    if (!box.containsPoint(point)) return;
    // Every touch on the aircraft adds to the stored total.
    if (incrementUserDefaultInt(kTouchPlaneKey) > kTouchPlaneAchievementAfter) {
        PlayerRecordManager::reportAchievement(kTouchPlaneAchievement);
    }
    // The touch movement replays even if one is already running, and it cuts the fly-in's rocket
    // sound.
    aircraft_->getAnimation()->play(kTouch);
    SoundManager::sharedSoundManager()->playEffect(kSoundStartPlane);
    stopRocketSound();
    aircraftTouched_ = true;
}

}  // namespace Brivel
