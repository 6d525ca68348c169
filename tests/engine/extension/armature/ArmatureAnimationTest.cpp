/*
 * Drives a one-bone armature through CCArmatureAnimation and checks when movement events arrive,
 * how play arguments and speed scales reach the player and its bone tweens, and what pause, stop,
 * gotoFrame, playByIndex and unknown names do. The fixture builds records with addBone,
 * addMovement, addTrack and addKey. The records are installed, make builds an armature from them
 * by name, and step advances it one frame. An EventRecorder connected to MovementEventSignal
 * stamps each event with the frame number the test set before that step, so expected lists read as
 * frame, type, movement.
 */
#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCTween.h"
#include "tests/engine/extension/armature/ArmatureFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace armaturetest;

namespace {

// One movement event as the recorder saw it. Equality compares all three fields, so whole event
// lists can be checked with EXPECT_EQ.
struct Event {
    int frame;
    MovementEventType type;
    std::string movement;

    bool operator==(const Event& other) const {
        return frame == other.frame && type == other.type && movement == other.movement;
    }
};

// Lets gtest print events when a list comparison fails.
std::ostream& operator<<(std::ostream& out, const Event& event) {
    return out << "{frame " << event.frame << ", type " << event.type << ", '" << event.movement << "'}";
}

// Notes each movement event with the frame in which it came.
class EventRecorder : public sigslot::has_slots<> {
public:
    // Slot for MovementEventSignal. It ignores the armature and stores the current frame value,
    // which is set by whoever steps the armature.
    void onMovement(CCArmature* /*armature*/, MovementEventType type, const char* movement) {
        events.push_back({frame, type, movement});
    }

    // Stamped on each event. It stays 0 unless a test or run advances it.
    int frame = 0;
    std::vector<Event> events;
};

class ArmatureAnimationTest : public ArmatureFixture {
protected:
    // "hero": one bone with a two-key track in every movement made by addHeroMovement.
    ArmatureAnimationTest() : records("hero") { addBone(records.armature, "arm"); }

    // The arm track gets a key of 0 at frame 0 and, when duration is positive, a key of 100 at
    // frame duration, so the arm's x runs from 0 to 100 over the movement. A duration 0 movement
    // gets only the first key.
    CCMovementData* addHeroMovement(const std::string& name, int duration, int durationTo, bool loop,
                                    int durationTween = 0) {
        CCMovementData* movement = addMovement(records.animation, name, duration, durationTo, loop, durationTween);
        CCMovementBoneData* track = addTrack(movement, "arm");
        addKey(track, 0, 0.0f);
        if (duration > 0) addKey(track, duration, 100.0f);
        return movement;
    }

    // Steps the armature frame by frame, numbering the frames from 1.
    void run(CCArmature* armature, int frames) {
        // The counter moves before the step, so events raised in that step carry the new number.
        // It is not reset, so frame numbers continue across several run calls in one test.
        for (int i = 0; i < frames; ++i) {
            ++recorder.frame;
            step(armature);
        }
    }

    ArmatureRecords records;
    EventRecorder recorder;
};

struct EventCase {
    const char* label;
    int duration;
    int durationTo;
    bool loop;
    int durationTween;  // 0: the movement's duration
    // Frames stepped, numbered from 1.
    int frames;
    std::vector<Event> expected;
};

}  // namespace

// The start comes at the lead-in frame (durationTo), or at frame 1 without a lead-in, and each
// later event follows one tween length later. Lead-in 10 with 20 tween frames gives 10, 30, 50;
// with 15 tween frames it gives 10, 25, 40, 55. A duration 0 movement only completes, at its
// lead-in frame, even when asked to loop. A duration 1 movement raises no event.
TEST_F(ArmatureAnimationTest, MovementEventsComeInOrderAtTheirFrames) {
    const std::vector<EventCase> cases = {
        {"looping, lead-in 10", 20, 10, true, 0, 55,
         {{10, MovementStart, "m"}, {30, MovementLoopComplete, "m"}, {50, MovementLoopComplete, "m"}}},
        {"looping over 15 tween frames", 20, 10, true, 15, 55,
         {{10, MovementStart, "m"}, {25, MovementLoopComplete, "m"}, {40, MovementLoopComplete, "m"},
          {55, MovementLoopComplete, "m"}}},
        {"looping without lead-in", 20, 0, true, 0, 45,
         {{1, MovementStart, "m"}, {21, MovementLoopComplete, "m"}, {41, MovementLoopComplete, "m"}}},
        {"once without lead-in", 20, 0, false, 0, 40, {{1, MovementStart, "m"}, {21, MovementComplete, "m"}}},
        {"once, lead-in 10", 20, 10, false, 0, 40, {{10, MovementStart, "m"}, {30, MovementComplete, "m"}}},
        {"once over 30 tween frames", 20, 0, false, 30, 40, {{1, MovementStart, "m"}, {31, MovementComplete, "m"}}},
        {"single frame, lead-in 5", 0, 5, false, 0, 20, {{5, MovementComplete, "m"}}},
        {"single frame without lead-in", 0, 0, false, 0, 20, {{1, MovementComplete, "m"}}},
        {"single frame asked to loop", 0, 3, true, 0, 20, {{3, MovementComplete, "m"}}},
        {"duration 1 once", 1, 0, false, 0, 20, {}},
        {"duration 1 once, lead-in 5", 1, 5, false, 0, 20, {}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row gets its own records under the name case, so rows share nothing with the hero
        // records or with each other.
        ArmatureRecords caseRecords("case");
        addBone(caseRecords.armature, "arm");
        CCMovementData* movement = addMovement(caseRecords.animation, "m", c.duration, c.durationTo, c.loop, c.durationTween);
        CCMovementBoneData* track = addTrack(movement, "arm");
        addKey(track, 0, 0.0f);
        // The end key sits at frame 1 at least, so duration 0 rows still get a second key.
        addKey(track, std::max(c.duration, 1), 100.0f);
        caseRecords.install();

        CCArmature* armature = make("case");
        ASSERT_NE(armature, nullptr);
        EventRecorder caseRecorder;
        armature->getAnimation()->MovementEventSignal.connect(&caseRecorder, &EventRecorder::onMovement);
        armature->getAnimation()->play("m");
        // Set before each step, so an event raised inside that step carries this frame.
        for (int frame = 1; frame <= c.frames; ++frame) {
            caseRecorder.frame = frame;
            step(armature);
        }
        EXPECT_EQ(caseRecorder.events, c.expected);
        forget(armature);
    }
}

// A duration 1 movement reports a raw duration of 0 and raises no event in five frames. Its arm
// still reaches the last key's 100, and the movement ID stays blink.
TEST_F(ArmatureAnimationTest, ADuration1MovementPlayedOnceStillMovesItsBones) {
    addHeroMovement("blink", 1, 0, false);
    records.install();
    CCArmature* armature = make("hero");
    armature->getAnimation()->MovementEventSignal.connect(&recorder, &EventRecorder::onMovement);
    armature->getAnimation()->play("blink");
    EXPECT_EQ(armature->getAnimation()->getRawDuration(), 0);

    run(armature, 5);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FLOAT_EQ(armature->getBone("arm")->getTweenData()->x, 100.0f);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "blink");
}

// Before any play the ID is empty, and it stays idle while a looping movement runs. The ten-frame
// wave still shows its ID 5 frames in. By 15 frames in, the movement is complete, no longer
// playing, and the ID is cleared.
TEST_F(ArmatureAnimationTest, TheMovementIdIsEmptyOnceTheMovementIsComplete) {
    addHeroMovement("wave", 10, 0, false);
    addHeroMovement("idle", 10, 0, true);
    records.install();
    CCArmature* armature = make("hero");
    CCArmatureAnimation* animation = armature->getAnimation();
    EXPECT_EQ(animation->getCurrentMovementID(), "");

    animation->play("idle");
    run(armature, 25);
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");

    animation->play("wave");
    run(armature, 5);
    EXPECT_EQ(animation->getCurrentMovementID(), "wave");
    run(armature, 10);
    EXPECT_TRUE(animation->getIsComplete());
    EXPECT_FALSE(animation->getIsPlaying());
    EXPECT_EQ(animation->getCurrentMovementID(), "");
}

// The extra play arguments replace the movement's lead-in 10, its tween length and its loop flag.
// So the movement starts at frame 4, completes 6 frames later at 10, and raises no loop event.
TEST_F(ArmatureAnimationTest, PlayArgumentsOverrideTheMovementsOwnValues) {
    addHeroMovement("walk", 20, 10, true);
    records.install();
    CCArmature* armature = make("hero");
    armature->getAnimation()->MovementEventSignal.connect(&recorder, &EventRecorder::onMovement);

    // Lead-in 4, tween frames 6, played once.
    armature->getAnimation()->play("walk", 4, 6, 0);
    run(armature, 20);
    EXPECT_EQ(recorder.events, (std::vector<Event>{{4, MovementStart, "walk"}, {10, MovementComplete, "walk"}}));
}

// The process scale of both the player and the tween is the speed scale times the movement's
// scale. At speed 2 the lead-in of 10 takes 5 frames and each 20-frame loop takes 10, giving
// events at 5, 15 and 25.
TEST_F(ArmatureAnimationTest, SpeedScaleTimesTheMovementScaleDrivesThePlayerAndEveryTween) {
    CCMovementData* walk = addHeroMovement("walk", 20, 10, true);
    records.install();
    CCArmature* armature = make("hero");
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->MovementEventSignal.connect(&recorder, &EventRecorder::onMovement);
    CCTween* tween = armature->getBone("arm")->getTween();

    animation->setSpeedScale(2.0f);
    EXPECT_FLOAT_EQ(animation->getProcessScale(), 2.0f);
    EXPECT_FLOAT_EQ(tween->getProcessScale(), 2.0f);
    animation->play("walk");
    run(armature, 25);
    EXPECT_EQ(recorder.events, (std::vector<Event>{{5, MovementStart, "walk"},
                                                   {15, MovementLoopComplete, "walk"},
                                                   {25, MovementLoopComplete, "walk"}}));

    // The movement's own scale multiplies in at the next play.
    walk->scale = 0.25f;
    animation->play("walk");
    // 2 × 0.25 = 0.5, and then speed 4 gives 4 × 0.25 = 1. getAnimationScale reports the speed
    // scale alone.
    EXPECT_FLOAT_EQ(animation->getProcessScale(), 0.5f);
    EXPECT_FLOAT_EQ(tween->getProcessScale(), 0.5f);
    animation->setSpeedScale(4.0f);
    EXPECT_FLOAT_EQ(animation->getProcessScale(), 1.0f);
    EXPECT_FLOAT_EQ(tween->getProcessScale(), 1.0f);
    EXPECT_FLOAT_EQ(animation->getAnimationScale(), 4.0f);

    // The same speed again changes nothing.
    tween->setProcessScale(7.0f);
    animation->setSpeedScale(4.0f);
    // The tween keeps the 7 set by hand, so setting an unchanged speed does not push it out to the
    // tweens again.
    EXPECT_FLOAT_EQ(tween->getProcessScale(), 7.0f);
}

// After five ordinary frames, a single 1.5-second update leaves both the player's percent and the
// arm's x where they were.
TEST_F(ArmatureAnimationTest, AFrameLongerThanASecondIsSkipped) {
    addHeroMovement("walk", 20, 0, true);
    records.install();
    CCArmature* armature = make("hero");
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->play("walk");
    run(armature, 5);
    const float percent = animation->getCurrentPercent();
    const float x = armature->getBone("arm")->getTweenData()->x;

    armature->update(1.5f);
    EXPECT_FLOAT_EQ(animation->getCurrentPercent(), percent);
    EXPECT_FLOAT_EQ(armature->getBone("arm")->getTweenData()->x, x);
}

TEST_F(ArmatureAnimationTest, PauseFreezesThePlayerAndItsTweensUntilResume) {
    addHeroMovement("walk", 20, 0, false);
    records.install();
    CCArmature* armature = make("hero");
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->MovementEventSignal.connect(&recorder, &EventRecorder::onMovement);
    animation->play("walk");
    run(armature, 6);
    const float x = armature->getBone("arm")->getTweenData()->x;
    EXPECT_FLOAT_EQ(x, 25.0f);  // frame 5 of 20

    animation->pause();
    EXPECT_TRUE(armature->getBone("arm")->getTween()->getIsPause());
    run(armature, 30);
    EXPECT_FLOAT_EQ(armature->getBone("arm")->getTweenData()->x, x);
    // Only the start event from frame 1 has arrived during the pause.
    EXPECT_EQ(recorder.events.size(), 1u);

    animation->resume();
    run(armature, 15);
    // Without the pause the movement would complete at frame 21. The 30 paused frames push that to
    // 51, which is where run ends: 36 + 15.
    EXPECT_EQ(recorder.events.back(), (Event{51, MovementComplete, "walk"}));
    EXPECT_FLOAT_EQ(armature->getBone("arm")->getTweenData()->x, 100.0f);
}

TEST_F(ArmatureAnimationTest, StopEndsTheMovementAndEveryTween) {
    addHeroMovement("walk", 20, 0, true);
    records.install();
    CCArmature* armature = make("hero");
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->MovementEventSignal.connect(&recorder, &EventRecorder::onMovement);
    animation->play("walk");
    run(armature, 5);

    // stop marks the movement and the arm's tween complete, resets the percent to 0 and clears the
    // ID. The 30 frames after it raise no event beyond the start and leave the arm's x unchanged.
    animation->stop();
    EXPECT_TRUE(animation->getIsComplete());
    EXPECT_FLOAT_EQ(animation->getCurrentPercent(), 0.0f);
    EXPECT_TRUE(armature->getBone("arm")->getTween()->getIsComplete());
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    const float x = armature->getBone("arm")->getTweenData()->x;
    run(armature, 30);
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_FLOAT_EQ(armature->getBone("arm")->getTweenData()->x, x);
}

TEST_F(ArmatureAnimationTest, GotoFramePausesWithoutMovingTheClock) {
    addHeroMovement("walk", 20, 0, true);
    records.install();
    CCArmature* armature = make("hero");
    CCArmatureAnimation* animation = armature->getAnimation();
    animation->play("walk");
    run(armature, 3);
    const float percent = animation->getCurrentPercent();

    // gotoFrame pauses the player without changing its percent, and the percent stays put over the
    // three frames stepped afterwards.
    animation->gotoFrame(5);
    EXPECT_TRUE(animation->getIsPause());
    EXPECT_FALSE(animation->getIsPlaying());
    EXPECT_FLOAT_EQ(animation->getCurrentPercent(), percent);
    run(armature, 3);
    EXPECT_FLOAT_EQ(animation->getCurrentPercent(), percent);
}

TEST_F(ArmatureAnimationTest, PlayByIndexFollowsTheOrderOfTheMovementNames) {
    addHeroMovement("idle", 10, 0, true);
    addHeroMovement("walk", 20, 0, true);
    records.install();
    CCArmature* armature = make("hero");
    // Index 1 is the second name added, walk, so its raw duration of 20 is reported.
    armature->getAnimation()->playByIndex(1);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");
    EXPECT_EQ(armature->getAnimation()->getRawDuration(), 20);
}

TEST_F(ArmatureAnimationTest, AnUnknownMovementChangesNothingAndSaysSo) {
    addHeroMovement("idle", 10, 0, true);
    records.install();
    CCArmature* armature = make("hero");
    armature->getAnimation()->play("idle");

    std::vector<std::string> lines;
    // The log sink is swapped so the two messages can be collected. The old sink is restored
    // before any assertion could leave the test early.
    const LogSink previous = ccSetLogSink([&lines](LogLevel, const char*, const char* message) { lines.push_back(message); });
    armature->getAnimation()->play("jump");
    armature->getAnimation()->playByIndex(3);
    ccSetLogSink(previous);

    // One line for the unknown name and one for index 3, past the only movement; the first line
    // quotes 'jump'. Afterwards idle is still current with its raw duration of 10.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("'jump'"), std::string::npos);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "idle");
    EXPECT_EQ(armature->getAnimation()->getRawDuration(), 10);
}

// hat and cape have tracks in idle but none in walk. Playing walk completes hat's tween. cape, set
// to ignore movement bone data, keeps its tween running, and so does arm, which has a walk track.
TEST_F(ArmatureAnimationTest, AMovementWithoutATrackForABoneHidesThatBoneUnlessItIgnoresMovements) {
    addBone(records.armature, "hat");
    addBone(records.armature, "cape");
    CCMovementData* first = addHeroMovement("idle", 10, 0, true);
    addKey(addTrack(first, "hat"), 0, 5.0f);
    addKey(addTrack(first, "cape"), 0, 5.0f);
    addHeroMovement("walk", 20, 0, true);
    records.install();
    CCArmature* armature = make("hero");
    CCBone* hat = armature->getBone("hat");
    CCBone* cape = armature->getBone("cape");
    cape->setIgnoreMovementBoneData(true);
    armature->getAnimation()->play("idle");
    step(armature);

    armature->getAnimation()->play("walk");
    EXPECT_TRUE(hat->getTween()->getIsComplete());
    EXPECT_FALSE(cape->getTween()->getIsComplete());
    EXPECT_FALSE(armature->getBone("arm")->getTween()->getIsComplete());
}
