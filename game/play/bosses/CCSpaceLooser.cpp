/*
 * Runs one laser of the space boss as a node whose update the owning effect calls each frame. The
 * owner arms a laser by setting its home, position and counts and clearing finished; it then sets
 * startDue, which shows the beam and the emitters and plays the start movement. The beam's
 * movement events chain start into last, and the end of last turns on sweeping. update then moves
 * the beam out from home and back, counting a sweep on each return, while checkHit charges a held
 * finger on every frame. After the last sweep, the end movement hides everything.
 */
#include "game/play/bosses/CCSpaceLooser.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/effects/EffectArt.h"
#include "game/play/hud/GameFrame.h"

#include <cmath>
#include <string>

namespace Brivel {

namespace {

using engine2d::extension::CCArmature;

constexpr SoundId kSoundLaser = 612;
constexpr SoundId kSoundShock = 613;
constexpr float kShockSeconds = 2.0f;
constexpr float kLaserSpeed = 120.0f;
constexpr const char* kLaserStart = "Ani_space_laserStart";
constexpr const char* kLaserLast = "Ani_space_laserLast";
constexpr const char* kLaserEnd = "Ani_space_laserEnd";

}  // namespace

CCSpaceLooser* CCSpaceLooser::create(CCBossDelegate* owner) {
    auto* laser = new CCSpaceLooser();
    if (!laser->initWithWorld(owner)) {
        delete laser;
        return nullptr;
    }
    laser->autorelease();
    return laser;
}

bool CCSpaceLooser::initWithWorld(CCBossDelegate* owner) {
    if (!CCNode::init()) return false;
    world = owner;
    speed = kLaserSpeed;
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
    beam = armatureFromFile("animation/Ani_laser.ExportJson", "Ani_laser");
    if (beam) {
        beam->setVisible(false);
        addChild(beam);
        beam->getAnimation()->MovementEventSignal.connect(this, &CCSpaceLooser::onMovementEvent);
        const float height = beam->getContentSize().height;
        if (height > 0.0f) {
            // The beam is scaled to span the design height less both HUD bands and 60 points. With
            // a design height of 640, bands 50 high and a beam 100 high, k = (640 − 100 − 60) /
            // 100 = 4.8, giving a scale of 9.6 across. The scale up is 9.6, or 8.16 on a 320-high
            // playfield.
            const float k = (gDesignSize.height - 2.0f * kHudBandSize.height - 60.0f) / height;
            beam->setScaleX(2.0f * k);
            beam->setScaleY(gPlayfieldDesignSize.height == 320.0f ? 1.7f * k : 2.0f * k);
        }
    }
    bottomEmitter = spriteOfFrame("TaiKongNiu.png");
    topEmitter = spriteOfFrame("TaiKongNiu.png");
    // The bottom emitter is the same picture, turned upside down.
    if (bottomEmitter) bottomEmitter->setRotation(180.0f);
    for (engine2d::CCSprite* emitter : {bottomEmitter, topEmitter}) {
        if (!emitter) continue;
        emitter->setScale(gArtworkScale);
        emitter->setVisible(false);
        addChild(emitter);
    }
    shock = armatureFromFile("animation/Ani_space_electrocution.ExportJson", "Ani_space_electrocution");
    if (shock) {
        // The shock's movement is started once here; afterwards only its visibility changes.
        shock->getAnimation()->play("Ani_space_electrocution");
        shock->setScale(gArtworkScale);
        shock->setVisible(false);
        addChild(shock);
    }
    // A new laser is finished, so update does nothing until its owner rearms it.
    startDue = sweeping = returning = fingerDown = false;
    sweepsDone = 1;
    speedFactor = 1.0f;
    finished = true;
    return true;
}

void CCSpaceLooser::update(float dt) {
    if (finished) return;
    if (startDue) {
        if (topEmitter) topEmitter->setVisible(true);
        if (bottomEmitter) bottomEmitter->setVisible(true);
        if (beam) {
            beam->setVisible(true);
            beam->getAnimation()->play(kLaserStart);
        }
        startDue = false;
        SoundManager::sharedSoundManager()->playEffect(kSoundLaser);
    }
    // At speed 120 and factor 1.2 the beam moves 144 points a second: rightward while going out,
    // leftward while returning.
    if (sweeping) position.x += (returning ? -1.0f : 1.0f) * speed * speedFactor * dt;
    const float width = gPlayfieldDesignSize.width;
    const float band = kHudBandSize.height;
    if (topEmitter) topEmitter->setPosition(engine2d::CCPoint(position.x, gPlayfieldDesignSize.height - band));
    if (bottomEmitter) bottomEmitter->setPosition(engine2d::CCPoint(position.x, band));
    if (beam) beam->setPosition(position);
    // The shock is hidden once the beam leaves the playfield's width.
    if ((position.x < 0.0f || position.x > width) && shock) shock->setVisible(false);
    checkHit();
    // position.y stays at home.y, so this is the horizontal distance. With home at x 96 and a
    // width of 480, the beam turns back once x reaches 336. Before sweeping starts, position
    // equals home, so update returns here.
    if (std::hypot(position.x - home.x, position.y - home.y) >= width / 2.0f) {
        returning = true;
    } else if (!returning) {
        return;
    }
    // Crossing home again counts one sweep. With sweepsNeeded 2 and sweepsDone starting at 0, the
    // second return finishes the laser.
    if (position.x <= home.x) {
        ++sweepsDone;
        returning = false;
        if (sweepsDone >= sweepsNeeded) {
            if (shock) shock->setVisible(false);
            speed = 0.0f;
            if (beam) beam->getAnimation()->play(kLaserEnd);
            // finished is set at once while the end movement still plays; that movement's
            // completion event hides the beam and the emitters.
            finished = true;
        }
    }
}

void CCSpaceLooser::checkHit() {
    if (!beam || !beam->isVisible()) return;
    const engine2d::CCSize content = beam->getContentSize();
    // The hit box is the beam's scaled content size centred on position. It is tested against the
    // finger converted from playfield to screen coordinates.
    const float w = content.width * std::abs(beam->getScaleX());
    const float h = content.height * std::abs(beam->getScaleY());
    const engine2d::CCRect rect(position.x - w / 2.0f, position.y - h / 2.0f, w, h);
    engine2d::CCPoint onScreen = finger;
    if (world) world->boardToScreen(onScreen);
    if (!fingerDown || !rect.containsPoint(onScreen)) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundShock);
    // The shock is drawn at the beam's x and the finger's unconverted y. The sound and the shock
    // repeat on every frame the finger is inside.
    const engine2d::CCPoint hit(position.x, finger.y);
    if (shock) {
        shock->setPosition(hit);
        shock->setVisible(true);
    }
    // Time is charged only when both coordinates differ from the last charged hit. After a hit at
    // (96, 200), a sweep to (98, 200) with the finger held still is not charged again.
    if (hit.x == lastHit.x || hit.y == lastHit.y) return;
    lastHit = hit;
    if (!world) return;
    float change = -kShockSeconds;
    // In double play the player loses one point and the mark shows 0; otherwise 2 s are taken from
    // the round.
    if (world->isDoublePlay()) {
        change = 0.0f;
        world->losePoints(1);
    } else {
        world->addTime(-kShockSeconds);
    }
    world->showTimeMark(change, hit, true);
}

void CCSpaceLooser::onMovementEvent(CCArmature* armature, engine2d::extension::MovementEventType type,
                                    const char* movementName) {
    // Only the beam's events count, and start events are ignored, so each step fires when a
    // movement completes or loops.
    if (armature != beam || type == engine2d::extension::MovementStart) return;
    const std::string name = movementName ? movementName : "";
    if (name == kLaserStart) {
        beam->getAnimation()->play(kLaserLast);
    } else if (name == kLaserLast) {
        sweeping = true;
    } else if (name == kLaserEnd) {
        sweeping = false;
        beam->getAnimation()->stop();
        beam->setVisible(false);
        if (topEmitter) topEmitter->setVisible(false);
        if (bottomEmitter) bottomEmitter->setVisible(false);
        // The shock is hidden here only on a plain completion of the end movement.
        if (type == engine2d::extension::MovementComplete && shock) shock->setVisible(false);
    }
}

}  // namespace Brivel
