/*
 * Checks that movement and frame-event slots can do drastic things during an update, such as
 * dropping the last reference, playing another movement, stopping, re-initialising, or leaving the
 * running scene. Slot wraps test-given actions and is connected to the animation's
 * MovementEventSignal or FrameEventSignal. installHero registers the "hero" records with the
 * shared data manager before each test makes an armature. soleArmature returns an armature owned
 * only by the test, and a TrackedObject attached to it records "hero" when the armature is freed.
 * Most tests step by calling update directly; the last test runs real director frames.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCTween.h"
#include "tests/engine/extension/armature/ArmatureFixture.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/TrackedObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace armaturetest;

// What the game does from its movement slots: release the armature, take it out of the scene,
// play another movement, stop. Run under AddressSanitizer these show that nothing is touched
// after it is gone.

namespace {

// Runs a test-given action for each movement event.
class Slot : public sigslot::has_slots<> {
public:
    // Only the movement action comes from the constructor; m_frameAction starts empty, so a test
    // must assign it before it connects onFrameEvent.
    explicit Slot(std::function<void(CCArmature*, MovementEventType, const std::string&)> action)
        : m_action(std::move(action)) {}
    // The movement name is copied into a std::string for the action, so an action must not keep
    // the raw pointer.
    void onMovement(CCArmature* armature, MovementEventType type, const char* movement) {
        m_action(armature, type, movement);
    }
    // The two int arguments are ignored.
    void onFrameEvent(CCBone* bone, const char* event, int, int) { m_frameAction(bone, event); }

    std::function<void(CCBone*, const std::string&)> m_frameAction;

private:
    std::function<void(CCArmature*, MovementEventType, const std::string&)> m_action;
};

// "hero": three bones that all move in "wave" (played once) and "idle" (looping); "arm"
// carries the frame event "lift" at frame 5 of "wave".
void installHero() {
    // Gives four bones, counting "hat", which is a child of "body" and has no track in any
    // movement.
    ArmatureRecords records("hero");
    for (const char* bone : {"body", "arm", "hand"}) addBone(records.armature, bone);
    addBone(records.armature, "hat", "body");
    for (const char* name : {"wave", "idle"}) {
        // Only "idle" loops, so only "wave" can complete and emit MovementComplete.
        const bool loop = std::string(name) == "idle";
        CCMovementData* movement = addMovement(records.animation, name, 10, 0, loop);
        for (const char* bone : {"body", "arm", "hand"}) {
            CCMovementBoneData* track = addTrack(movement, bone);
            addKey(track, 0, 0.0f);
            CCFrameData* lift = addKey(track, 5, 5.0f);
            // The event is set on the key at frame 5, so it fires once the arm's tween reaches
            // that frame in "wave".
            if (!loop && std::string(bone) == "arm") lift->strEvent = "lift";
            addKey(track, 10, 10.0f);
        }
    }
    records.install();
}

// An armature held by the test alone (not by a pool or the scheduler), with a tracked object
// that notes its destruction.
CCArmature* soleArmature(std::vector<std::string>& destroyed) {
    // Creating inside a pushed pool and popping it right after the retain drains the autorelease,
    // so the test's retain is the only reference left.
    CCPoolManager::sharedPoolManager()->push();
    CCArmature* armature = CCArmature::create("hero");
    armature->retain();
    CCPoolManager::sharedPoolManager()->pop();
    // With updates unscheduled, the scheduler never drives this armature; only the test's update
    // calls advance it.
    armature->unscheduleUpdate();
    auto* tracker = new testsupport::TrackedObject(&destroyed, "hero");
    armature->setUserObject(tracker);
    // The armature is now the tracker's only owner, so the tracker is destroyed along with it.
    tracker->release();
    return armature;
}

using ArmatureEventSafetyTest = ArmatureFixture;

}  // namespace

TEST_F(ArmatureEventSafetyTest, ASlotMayReleaseTheArmatureOnMovementComplete) {
    installHero();
    std::vector<std::string> destroyed;
    // The armature is not made through make, so the fixture's TearDown never releases it a second
    // time.
    CCArmature* armature = soleArmature(destroyed);
    bool released = false;
    Slot slot([&](CCArmature* source, MovementEventType type, const std::string& movement) {
        if (type != MovementComplete) return;
        EXPECT_EQ(source, armature);
        EXPECT_EQ(movement, "wave");
        source->release();
        released = true;
    });
    armature->getAnimation()->MovementEventSignal.connect(&slot, &Slot::onMovement);
    armature->getAnimation()->play("wave");

    // Each update advances by one animation interval, so the 10-frame "wave" completes well within
    // the 30-update bound.
    const float dt = armature->getAnimation()->getAnimationInternal();
    // The loop stops as soon as the slot has released the armature, so update is never called on a
    // freed object.
    for (int frame = 0; frame < 30 && !released; ++frame) armature->update(dt);
    EXPECT_TRUE(released);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"hero"}));
}

TEST_F(ArmatureEventSafetyTest, ASlotMayReleaseTheArmatureFromAFrameEvent) {
    installHero();
    std::vector<std::string> destroyed;
    CCArmature* armature = soleArmature(destroyed);
    bool released = false;
    Slot slot([](CCArmature*, MovementEventType, const std::string&) {});
    slot.m_frameAction = [&](CCBone* bone, const std::string& event) {
        EXPECT_EQ(bone->getName(), "arm");
        EXPECT_EQ(event, "lift");
        // The fixture's frame action is connected only in this test, and this call drops the
        // armature's last reference.
        armature->release();
        released = true;
    };
    armature->getAnimation()->FrameEventSignal.connect(&slot, &Slot::onFrameEvent);
    armature->getAnimation()->play("wave");

    const float dt = armature->getAnimation()->getAnimationInternal();
    for (int frame = 0; frame < 30 && !released; ++frame) armature->update(dt);
    EXPECT_TRUE(released);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"hero"}));
}

TEST_F(ArmatureEventSafetyTest, ASlotMayPlayAnotherMovementAndLaterSlotsStillGetTheOldName) {
    installHero();
    CCArmature* armature = make("hero");
    CCArmatureAnimation* animation = armature->getAnimation();
    std::vector<std::string> seen;
    Slot player([&](CCArmature* source, MovementEventType type, const std::string& movement) {
        seen.push_back("player " + movement);
        if (type == MovementComplete) source->getAnimation()->play("idle");
    });
    Slot listener([&](CCArmature*, MovementEventType, const std::string& movement) {
        seen.push_back("listener " + movement);
    });
    animation->MovementEventSignal.connect(&player, &Slot::onMovement);
    animation->MovementEventSignal.connect(&listener, &Slot::onMovement);
    animation->play("wave");

    step(armature, 11);  // start, then complete at the tenth frame
    // Each event reaches player and then listener, in connection order. Even though player
    // switches to "idle" on completion, listener still receives "wave".
    EXPECT_EQ(seen, (std::vector<std::string>{"player wave", "listener wave", "player wave", "listener wave"}));
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    step(armature, 10);
    // After ten more steps the looping "idle" has emitted its own events, and the listener gets
    // the last of them.
    EXPECT_EQ(seen.back(), "listener idle");
    // Because "idle" loops, the arm's tween never reports completion.
    EXPECT_FALSE(armature->getBone("arm")->getTween()->getIsComplete());
}

TEST_F(ArmatureEventSafetyTest, AFrameEventSlotMayPlayOrStopWhileTheTweensAreWalked) {
    installHero();
    CCArmature* armature = make("hero");
    CCArmatureAnimation* animation = armature->getAnimation();
    Slot slot([](CCArmature*, MovementEventType, const std::string&) {});
    // play is called from inside the frame event, while the animation is still walking the bone
    // tweens.
    slot.m_frameAction = [&](CCBone*, const std::string&) { animation->play("idle"); };
    animation->FrameEventSignal.connect(&slot, &Slot::onFrameEvent);
    animation->play("wave");
    // Six updates reach frame 5 and fire "lift"; the seventh update runs under "idle".
    step(armature, 7);
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    const float hand = armature->getBone("hand")->getTweenData()->x;
    step(armature, 3);
    // The hand keeps moving after the switch, so the new movement drives every tween and not only
    // the arm's.
    EXPECT_NE(armature->getBone("hand")->getTweenData()->x, hand);

    // The second pass stops the animation from inside the same event instead.
    slot.m_frameAction = [&](CCBone*, const std::string&) { animation->stop(); };
    animation->play("wave");
    step(armature, 10);
    EXPECT_TRUE(animation->getIsComplete());
    EXPECT_TRUE(armature->getBone("hand")->getTween()->getIsComplete());
}

TEST_F(ArmatureEventSafetyTest, ASlotMayRebuildTheArmature) {
    installHero();
    CCArmature* armature = make("hero");
    Slot slot([](CCArmature* source, MovementEventType type, const std::string&) {
        // init rebuilds the bones while the slot is still being called from the update.
        if (type == MovementComplete) source->init("hero");
    });
    armature->getAnimation()->MovementEventSignal.connect(&slot, &Slot::onMovement);
    armature->getAnimation()->play("wave");
    step(armature, 15);
    EXPECT_EQ(armature->getBoneDic()->count(), 4u);
    // After re-initialisation no movement is current, and the original four bones remain.
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
}

namespace {

// Frames of the real main loop, with the armature in the running scene.
class ArmatureStage : public testsupport::DirectorStage {
protected:
    // The director is torn down first, so the scene and its armatures are released before the data
    // manager is purged.
    void TearDown() override {
        DirectorStage::TearDown();
        CCArmatureDataManager::purgeArmatureDataManager();
    }
};

}  // namespace

TEST_F(ArmatureStage, ASlotMayTakeTheArmatureOutOfTheRunningScene) {
    installHero();
    std::vector<std::string> destroyed;
    CCScene* scene = CCScene::create();
    CCNode* effect = CCNode::create();
    scene->addChild(effect);
    // This armature is autoreleased and then owned only by its parent node, not by the test.
    CCArmature* armature = CCArmature::create("hero");
    auto* tracker = new testsupport::TrackedObject(&destroyed, "hero");
    armature->setUserObject(tracker);
    tracker->release();
    effect->addChild(armature);
    show(scene);

    int completions = 0;
    Slot slot([&](CCArmature* source, MovementEventType type, const std::string&) {
        if (type != MovementComplete) return;
        ++completions;
        // Removing the armature drops its parent's reference, which is the last one, and cleanup
        // stops its scheduled updates.
        source->removeFromParentAndCleanup(true);
    });
    armature->getAnimation()->MovementEventSignal.connect(&slot, &Slot::onMovement);
    armature->getAnimation()->play("wave");

    for (int i = 0; i < 30; ++i) frame();
    // Exactly one completion across 30 frames shows that no further events arrive after the
    // armature is removed.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(effect->getChildren()->count(), 0u);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"hero"}));
}
