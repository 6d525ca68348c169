/*
 * Drives the lollipop-throwing boss. startAttack begins the first slide, and update then
 * alternates slides with 3 s waits off screen; each time a slide turns, throwLollipops puts
 * perPass lollipops from a fixed pool onto objects. The pooled lollipops live on the world's board
 * and run themselves. This class only picks free ones, keeps the set of covered objects and passes
 * taps to them. The attack ends once passesDone exceeds passCount, and the world is told.
 */
#include "game/play/bosses/CCMagicBossEffect.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/bosses/CCLollipop.h"
#include "game/play/effects/EffectArt.h"
#include "game/ui/CCScrollLayer.h"

namespace Brivel {

namespace {

constexpr int kLollipopZOrder = 3;
constexpr int kExtraPicks = 10;       // picks after the first while the object is covered
constexpr float kWaitSeconds = 3.0f;  // off screen between passes

CCLollipop* lollipopAt(const engine2d::CCArray& lollipops, unsigned int index) {
    return static_cast<CCLollipop*>(lollipops.objectAtIndex(index));
}

}  // namespace

CCMagicBossEffect* CCMagicBossEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCMagicBossEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCMagicBossEffect::init() {
    // The pool is built once here and reused across attacks; freed lollipops are picked again.
    if (!RightEdgeBossEffect::init() || !lollipops.initWithCapacity(kLollipopCount)) return false;
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("UI/M_1.plist", "UI/M_1.png");
    manager->addSpriteFrameFromFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
    figure = armatureFromFile("animation/MoFaJiNengBoss.ExportJson", "MoFaJiNengBoss");
    if (figure) figure->setScale(gArtworkScale * 0.5f);
    standOffRightEdge(figure);
    if (figure) addChild(figure);
    for (int i = 0; i < kLollipopCount; ++i) {
        CCLollipop* lollipop = CCLollipop::create(world);
        // A single lollipop that fails to build fails the whole effect.
        if (!lollipop) return false;
        lollipops.addObject(lollipop);
        // Without a board scroll the lollipops stay in the pool but are never added to any parent.
        if (world && world->getBoardScroll()) world->getBoardScroll()->addChild(lollipop, kLollipopZOrder);
    }
    movingLeft = true;
    sliding = false;
    waitTime = 0.0f;
    elapsed = 0.0f;
    started = false;
    attackIdle = true;
    return true;
}

bool CCMagicBossEffect::handleTouchBegan(const engine2d::CCPoint& point) {
    for (unsigned int i = 0; i < lollipops.count(); ++i) {
        if (lollipopAt(lollipops, i)->hitTest(point)) return true;
    }
    return false;
}

bool CCMagicBossEffect::handleTouchEnded(const engine2d::CCPoint& point) {
    for (unsigned int i = 0; i < lollipops.count(); ++i) {
        CCLollipop* lollipop = lollipopAt(lollipops, i);
        // Read before tryTake, which clears the lollipop's object.
        PlacedObject* covered = lollipop->object;
        if (lollipop->tryTake(point)) {
            // At most one lollipop is taken per tap: the first in pool order.
            coveredObjects.erase(covered);
            return true;
        }
    }
    return false;
}

void CCMagicBossEffect::startAttack() {
    elapsed = 0.0f;
    sliding = true;
    attackIdle = false;
    // started is left set, so the animation call in update runs only on the first attacking frame
    // after init.
    passesDone = 0;
}

void CCMagicBossEffect::pauseEffect() {
    if (figure) figure->getAnimation()->pause();
}

void CCMagicBossEffect::resumeEffect() {
    if (figure) figure->getAnimation()->resume();
}

int CCMagicBossEffect::getAttackInterval(int round) {
    (void)round;
    if (thrownAsSkill == 1) return 30;
    return engine2d::isPadDevice() ? 18 : 20;
}

void CCMagicBossEffect::setAttackDuration(int round) { passCount = thrownAsSkill != 0 ? 3 : byRound(round, 1, 2, 3); }

void CCMagicBossEffect::setAttackStrength(int round) {
    perPass = thrownAsSkill != 0 ? 3 : byRound(round, 3, 4, 5);
    if (engine2d::isPadDevice()) ++perPass;
}

void CCMagicBossEffect::update(float dt) {
    if (attackIdle) return;
    elapsed += dt;
    if (!started) {
        if (figure) figure->getAnimation()->play("Ani_magic_boss");
        started = true;
    }
    if (sliding) {
        slide(dt);
    } else {
        waitTime += dt;
        // Trace with passCount 1: the first pass backs out with passesDone 1; after the 3 s wait,
        // the second backs out with passesDone 2; the next off-screen frame ends the attack.
        if (passesDone > passCount) {
            attackIdle = true;
            reportAttackFinished();
            return;
        }
    }
    // waitTime is reset only at back-out, so it stays above the limit while sliding, and setting
    // sliding again then changes nothing.
    if (waitTime > kWaitSeconds) sliding = true;
}

void CCMagicBossEffect::slide(float dt) {
    const SlideStep step = slideFigure(dt, figure);
    // Lollipops are thrown when the slide turns; only the back-out step counts a pass.
    if (step == SlideStep::kTurned) {
        throwLollipops(perPass);
    } else if (step == SlideStep::kBackOut) {
        ++passesDone;
        sliding = false;
        waitTime = 0.0f;
    }
}

void CCMagicBossEffect::throwLollipops(int count) {
    for (int n = 0; n < count; ++n) {
        CCLollipop* lollipop = nullptr;
        for (unsigned int i = 0; i < lollipops.count() && !lollipop; ++i) {
            if (lollipopAt(lollipops, i)->state == 0) lollipop = lollipopAt(lollipops, i);
        }
        // With no free lollipop left, the rest of this pass's count is dropped.
        if (!lollipop) return;
        PlacedObject* object = world ? world->pickRandomVisibleObject() : nullptr;
        // Up to ten more picks try to avoid an already covered object; after them, or on a null
        // pick, the last pick stands. If every visible object is covered, the lollipop still lands
        // on one after eleven picks.
        for (int pick = 0; pick < kExtraPicks && object && coveredObjects.count(object) != 0; ++pick) {
            object = world->pickRandomVisibleObject();
        }
        lollipop->throwOnto(object);
        // Null picks are not recorded; the lollipop then waits in state 1.
        if (object) coveredObjects.insert(object);
    }
}

}  // namespace Brivel
