/*
 * Drives bone tweens through CCArmature animations built from records the fixture installs. Each
 * test adds movements, tracks and keys to the "puppet" records, and only then builds, since build
 * installs the records before making the armature. It plays a movement and steps the armature a
 * given number of updates. It then reads the arm bone's tween data, display manager, child
 * armature or frame-event signal. The tests pin down frame timing, the lead-in, easing choice,
 * looping, skew wrap, colour, hidden keys, events and child movements.
 */
#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCTween.h"
#include "engine/extension/armature/CCTweenFunction.h"
#include "tests/engine/extension/armature/ArmatureFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace armaturetest;

namespace {

// A double-precision π, so the expected lead-in sine is computed without float rounding.
constexpr double kPiDouble = 3.141592653589793;

// One frame-event emission: the bone's name, the event string, the key's frame index and the frame
// shown when it fired.
struct FrameEvent {
    std::string bone;
    std::string event;
    int keyFrame;
    int currentFrame;

    bool operator==(const FrameEvent& other) const {
        return bone == other.bone && event == other.event && keyFrame == other.keyFrame &&
               currentFrame == other.currentFrame;
    }
};

// Lets gtest print events when a vector comparison fails.
std::ostream& operator<<(std::ostream& out, const FrameEvent& e) {
    return out << "{" << e.bone << ", " << e.event << ", key " << e.keyFrame << ", frame " << e.currentFrame << "}";
}

// Deriving from sigslot's has_slots lets FrameEventSignal connect to this object's member
// function.
class FrameEventRecorder : public sigslot::has_slots<> {
public:
    void onFrameEvent(CCBone* bone, const char* event, int keyFrame, int currentFrame) {
        events.push_back({bone->getName(), event, keyFrame, currentFrame});
    }
    std::vector<FrameEvent> events;
};

// "puppet": bone "arm" with the movements a test adds. Poses are read from the bone's tween data.
class TweenTest : public ArmatureFixture {
protected:
    // The arm bone is added at construction so that each test can attach movements to it before
    // build installs the records.
    TweenTest() : records("puppet") { armBone = addBone(records.armature, "arm"); }

    // Install must come after every movement and key is added, since make builds the armature from
    // the installed records.
    CCArmature* build() {
        records.install();
        CCArmature* armature = make("puppet");
        arm = armature->getBone("arm");
        return armature;
    }
    float x() const { return arm->getTweenData()->x; }

    ArmatureRecords records;
    CCBoneData* armBone;
    CCBone* arm = nullptr;
};

}  // namespace

TEST_F(TweenTest, KeyFramesInterpolateLinearlyFrameByFrame) {
    CCMovementData* walk = addMovement(records.animation, "walk", 20, 0, false);
    CCMovementBoneData* track = addTrack(walk, "arm");
    // x runs from 0 to 100 over frames 0 to 10, then from 100 to 40 over frames 10 to 20.
    addKey(track, 0, 0.0f, 10.0f);
    addKey(track, 10, 100.0f, 20.0f);
    addKey(track, 20, 40.0f, 0.0f);
    CCArmature* armature = build();
    armature->getAnimation()->play("walk");

    // Update n shows frame n - 1: the first update ends the empty lead-in.
    const std::vector<std::pair<int, float>> expectedX = {{1, 0.0f}, {2, 10.0f}, {6, 50.0f}, {11, 100.0f},
                                                          {16, 70.0f}, {20, 46.0f}, {21, 40.0f}, {30, 40.0f}};
    // Counts updates so far, so each step covers only the gap to the next checkpoint. For example,
    // update 16 shows frame 15, which is 100 + (40 - 100) * 0.5 = 70, and update 20 shows frame
    // 19, which is 100 - 60 * 0.9 = 46.
    int frame = 0;
    for (const auto& [at, expected] : expectedX) {
        step(armature, at - frame);
        frame = at;
        EXPECT_NEAR(x(), expected, 1e-4f) << "after update " << at;
    }
    EXPECT_TRUE(arm->getTween()->getIsComplete());
    // y runs 10, 20, 0 across the keys, so the finished pose holds the last key's 0.
    EXPECT_FLOAT_EQ(arm->getTweenData()->y, 0.0f);
}

TEST_F(TweenTest, EasingShapesTheFractionBetweenKeys) {
    struct Case {
        int movementEasing;
        int keyEasing;
        float expectedAtHalf;  // x at frame 5 of a 0 -> 100 pair of 10 frames
    };
    // A movement easing of kTweenEasingNone defers to the first key's easing; any other movement
    // easing overrides the key's. Each case plays a 10-frame pair from 0 to 100.
    const std::vector<Case> cases = {
        {kLinear, kQuadEaseOut, 50.0f},               // the movement's linear wins over the key's
        {kQuadEaseIn, kLinear, 25.0f},                // the movement's easing
        {kQuadEaseOut, kQuadEaseIn, 75.0f},
        {kTweenEasingNone, kQuadEaseOut, 75.0f},      // no movement easing: the key's
        {kTweenEasingNone, kLinear, 50.0f},
        {kTweenEasingNone, kSineEaseInOut, 50.0f},
        {kBackEaseIn, kLinear, 100.0f * CCTweenFunction::tweenTo(0.0f, 1.0f, 0.5f, 1.0f, kBackEaseIn)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "movement easing " << c.movementEasing << ", key easing " << c.keyEasing);
        ArmatureRecords caseRecords("eased");
        addBone(caseRecords.armature, "arm");
        CCMovementData* move = addMovement(caseRecords.animation, "move", 10, 0, false, 0, c.movementEasing);
        CCMovementBoneData* track = addTrack(move, "arm");
        addKey(track, 0, 0.0f)->tweenEasing = c.keyEasing;
        addKey(track, 10, 100.0f);
        caseRecords.install();
        CCArmature* armature = make("eased");
        armature->getAnimation()->play("move");
        // Six updates: the first ends the empty lead-in, so the pose is frame 5, half of the
        // 10-frame pair.
        step(armature, 6);
        EXPECT_NEAR(armature->getBone("arm")->getTweenData()->x, c.expectedAtHalf, 1e-3f);
        forget(armature);
    }
}

TEST_F(TweenTest, APairWhoseFirstKeyHasNoEasingHoldsTheLastPose) {
    CCMovementData* walk = addMovement(records.animation, "walk", 20, 0, false, 0, kTweenEasingNone);
    CCMovementBoneData* track = addTrack(walk, "arm");
    addKey(track, 0, 30.0f)->tweenEasing = kTweenEasingNone;
    addKey(track, 10, 100.0f);
    addKey(track, 20, 60.0f);
    CCArmature* armature = build();
    // Even before play, the bone shows the first key's pose.
    EXPECT_FLOAT_EQ(x(), 30.0f);  // the first key's pose from the start

    armature->getAnimation()->play("walk");
    step(armature, 10);
    // The first key has no easing, so the whole pair from frame 0 to 10 holds 30.
    EXPECT_FLOAT_EQ(x(), 30.0f);
    step(armature);  // frame 10: the next pair starts at its first key
    EXPECT_FLOAT_EQ(x(), 100.0f);
    step(armature, 5);
    // The second key's pair runs from 100 to 60, so frame 15 is 100 - 40 * 0.5 = 80.
    EXPECT_FLOAT_EQ(x(), 80.0f);
}

TEST_F(TweenTest, TheLeadInEasesFromTheCurrentPoseToTheFirstKey) {
    CCMovementData* rest = addMovement(records.animation, "rest", 10, 0, true);
    addKey(addTrack(rest, "arm"), 0, 0.0f);
    CCMovementData* reach = addMovement(records.animation, "reach", 20, 10, false);
    CCMovementBoneData* track = addTrack(reach, "arm");
    addKey(track, 0, 100.0f);
    addKey(track, 20, 300.0f);
    CCArmature* armature = build();
    armature->getAnimation()->play("reach");

    // During the 10-frame lead-in, x eases from the current 0 to the first key's 100 along a
    // sine-out curve: at frame 5 that is 100 * sin(π/4) ≈ 70.71.
    for (int frame = 1; frame < 10; ++frame) {
        step(armature);
        EXPECT_NEAR(x(), 100.0 * std::sin(frame / 10.0 * kPiDouble / 2.0), 1e-3) << "frame " << frame;
    }
    step(armature);  // the lead-in is over: the track starts at its first key
    EXPECT_FLOAT_EQ(x(), 100.0f);
    // Ten frames into a 20-frame pair from 100 to 300 gives 200.
    step(armature, 10);
    EXPECT_FLOAT_EQ(x(), 200.0f);
}

TEST_F(TweenTest, ReplayingTheSameTrackSkipsTheLeadIn) {
    CCMovementData* swing = addMovement(records.animation, "swing", 20, 10, true);
    CCMovementBoneData* track = addTrack(swing, "arm");
    addKey(track, 0, 0.0f);
    addKey(track, 20, 100.0f);
    CCArmature* armature = build();
    armature->getAnimation()->play("swing");
    step(armature, 15);  // into the loop: frame 5
    EXPECT_FLOAT_EQ(x(), 25.0f);

    // Playing the movement already on the bone returns the pose to the first key's 0 at once,
    // instead of easing from 25.
    armature->getAnimation()->play("swing");
    step(armature);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    step(armature, 5);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(TweenTest, ALoopingTrackWithADelayStartsThatFractionShortOfItsEnd) {
    CCMovementData* swing = addMovement(records.animation, "swing", 20, 0, true);
    CCMovementBoneData* track = addTrack(swing, "arm");
    // The 0.25 delay starts the loop at 1 - 0.25 = 0.75 of the 20 frames, frame 15, which gives
    // 75. Two updates later, frame 17 gives 85.
    track->delay = 0.25f;
    addKey(track, 0, 0.0f);
    addKey(track, 20, 100.0f);
    CCArmature* armature = build();
    armature->getAnimation()->play("swing");
    step(armature);
    EXPECT_FLOAT_EQ(x(), 75.0f);
    step(armature, 2);
    EXPECT_FLOAT_EQ(x(), 85.0f);
}

// A file's track scale multiplies the lead-in; any value plays, the pose staying between the keys.
TEST_F(TweenTest, AnyTrackScaleFromAFileGivesALeadInThatPlays) {
    CCMovementData* reach = addMovement(records.animation, "reach", 20, 10, false);
    CCMovementBoneData* track = addTrack(reach, "arm");
    addKey(track, 0, 100.0f);
    addKey(track, 20, 300.0f);
    CCArmature* armature = build();
    // Includes infinities and NaN. EXPECT_GE fails on NaN, so each replay must leave x a number
    // between the keys.
    for (float scale : {1e30f, -1e30f, INFINITY, NAN, 2.5f}) {
        SCOPED_TRACE(scale);
        track->scale = scale;
        armature->getAnimation()->play("reach");
        step(armature, 30);
        EXPECT_GE(x(), 0.0f);
        EXPECT_LE(x(), 300.0f);
    }
}

TEST_F(TweenTest, SkewTakesTheShorterWayRound) {
    CCMovementData* turn = addMovement(records.animation, "turn", 10, 0, false);
    CCMovementBoneData* track = addTrack(turn, "arm");
    addKey(track, 0, 0.0f)->skewX = 3.0f;
    addKey(track, 10, 0.0f)->skewX = -3.0f;
    CCArmature* armature = build();
    armature->getAnimation()->play("turn");
    step(armature, 6);
    // From 3 to -3 is -6 the direct way, but going round is -6 + 2π ≈ 0.2831855, so halfway adds
    // half of that to 3.
    EXPECT_NEAR(arm->getTweenData()->skewX, 3.0f + 0.5f * 0.2831855f, 1e-5f);
}

TEST_F(TweenTest, ColourKeysFadeThePoseAndTheRenderNode) {
    addDisplay(armBone);
    CCMovementData* fade = addMovement(records.animation, "fade", 10, 0, false);
    CCMovementBoneData* track = addTrack(fade, "arm");
    CCFrameData* opaque = addKey(track, 0, 0.0f);
    opaque->isUseColorInfo = true;
    CCFrameData* clear = addKey(track, 10, 0.0f);
    clear->isUseColorInfo = true;
    clear->a = 0;
    clear->r = 0;
    CCArmature* armature = build();

    // Sets the render node as the current decorative display, so the tween's colour reaches a node
    // the test can read.
    CCNodeRGBA* node = CCNodeRGBA::create();
    CCDecorativeDisplay* entry = arm->getDisplayManager()->getDecorativeDisplayByIndex(0);
    entry->setDisplay(node);
    arm->getDisplayManager()->setCurrentDecorativeDisplay(entry);

    armature->getAnimation()->play("fade");
    step(armature, 6);
    EXPECT_EQ(arm->getTweenData()->a, 127);  // 255 - 0.5 * 255, cut to an integer
    EXPECT_EQ(arm->getTweenData()->r, 127);
    EXPECT_EQ(node->getOpacity(), 127);
    EXPECT_EQ(node->getColor().r, 127);
    // Neither key changes green, so it stays at 255.
    EXPECT_EQ(node->getColor().g, 255);
}

TEST_F(TweenTest, AFadeIntoKeysWithoutColourEndsAtFullColour) {
    CCMovementData* appear = addMovement(records.animation, "appear", 20, 0, false);
    CCMovementBoneData* track = addTrack(appear, "arm");
    CCFrameData* hidden = addKey(track, 0, 0.0f);
    hidden->isUseColorInfo = true;
    hidden->a = 0;
    addKey(track, 10, 0.0f);
    addKey(track, 20, 0.0f);
    CCArmature* armature = build();
    armature->getAnimation()->play("appear");
    step(armature, 10);  // frame 9 of the fade
    // Alpha rises from 0 to 255 over frames 0 to 10 because the next key carries no colour and
    // counts as full colour: frame 9 gives 255 * 0.9 = 229.5, cut to 229.
    EXPECT_EQ(arm->getTweenData()->a, 229);
    // The later pair carries no colour of its own, and still writes the keys' full alpha.
    step(armature, 6);
    EXPECT_EQ(arm->getTweenData()->a, 255);
}

TEST_F(TweenTest, AHiddenKeyJumpsToTheNextPoseAndSwitchesTheDisplayAtItsKey) {
    addDisplay(armBone);
    CCMovementData* pop = addMovement(records.animation, "pop", 20, 0, false);
    CCMovementBoneData* track = addTrack(pop, "arm");
    addKey(track, 0, 0.0f)->displayIndex = -1;
    addKey(track, 10, 100.0f);
    addKey(track, 20, 200.0f)->displayIndex = -1;
    CCArmature* armature = build();
    CCDisplayManager* displays = arm->getDisplayManager();

    armature->getAnimation()->play("pop");
    step(armature);
    // A key with display index -1 does not interpolate: the pose jumps to the next key's 100 while
    // the display stays hidden.
    EXPECT_FLOAT_EQ(x(), 100.0f);  // at the shown key's pose at once
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);
    step(armature, 10);  // frame 10: the pair starting at the shown key
    // The display switches only when the pair that starts at the shown key begins.
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 0);
    step(armature, 5);
    EXPECT_FLOAT_EQ(x(), 100.0f);  // held: the next key is hidden
    step(armature, 5);  // the end: the hidden key
    EXPECT_FLOAT_EQ(x(), 200.0f);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);
}

TEST_F(TweenTest, KeysWithEventsEmitThemWhenTheSearchPassesThem) {
    CCMovementData* once = addMovement(records.animation, "once", 20, 0, false);
    CCMovementBoneData* track = addTrack(once, "arm");
    addKey(track, 0, 0.0f)->strEvent = "lift";
    addKey(track, 10, 10.0f);
    addKey(track, 20, 20.0f)->strEvent = "never";  // the last key is reached without a search
    CCMovementData* loop = addMovement(records.animation, "loop", 10, 0, true);
    CCMovementBoneData* loopTrack = addTrack(loop, "arm");
    addKey(loopTrack, 0, 0.0f)->strEvent = "tick";
    addKey(loopTrack, 5, 10.0f)->strEvent = "tock";
    addKey(loopTrack, 10, 0.0f);
    CCArmature* armature = build();
    FrameEventRecorder recorder;
    // Every frame event the animation emits is appended to recorder.events.
    armature->getAnimation()->FrameEventSignal.connect(&recorder, &FrameEventRecorder::onFrameEvent);

    armature->getAnimation()->play("once");
    step(armature, 30);
    // Only "lift" fires, at key 0 and frame 0.
    EXPECT_EQ(recorder.events, (std::vector<FrameEvent>{{"arm", "lift", 0, 0}}));

    recorder.events.clear();
    armature->getAnimation()->play("loop");
    // Each wrap shows the track's end; the search starts again from the first key at frame 1.
    step(armature, 22);
    EXPECT_EQ(recorder.events, (std::vector<FrameEvent>{{"arm", "tick", 0, 0},
                                                        {"arm", "tock", 5, 5},
                                                        {"arm", "tick", 0, 1},
                                                        {"arm", "tock", 5, 5},
                                                        {"arm", "tick", 0, 1}}));
}

TEST_F(TweenTest, AKeyNamingAMovementPlaysItOnTheChildArmature) {
    ArmatureRecords gem("gem");
    addBone(gem.armature, "facet");
    addKey(addTrack(addMovement(gem.animation, "shine", 10, 0, true), "facet"), 0, 0.0f);
    addKey(addTrack(addMovement(gem.animation, "spin", 10, 0, true), "facet"), 0, 0.0f);
    gem.install();

    // A display naming the "gem" armature makes the bone create a child armature from those
    // records, named after the bone.
    auto* display = new CCArmatureDisplayData();
    display->displayName = "gem";
    addDisplay(armBone, display);
    display->release();
    CCMovementData* show = addMovement(records.animation, "show", 20, 0, false);
    CCMovementBoneData* track = addTrack(show, "arm");
    addKey(track, 0, 0.0f);
    addKey(track, 10, 0.0f)->strMovement = "spin";
    addKey(track, 20, 0.0f);
    CCArmature* armature = build();
    CCArmature* child = arm->getChildArmature();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getName(), "arm_armatureChild");

    armature->getAnimation()->play("show");
    step(armature, 5);
    // Five updates show frame 4, so the key at frame 10 has not been reached and the child has no
    // movement yet.
    EXPECT_EQ(child->getAnimation()->getCurrentMovementID(), "");
    step(armature, 6);
    // Eleven updates in all reach frame 10, whose key names "spin", so that movement plays on the
    // child armature.
    EXPECT_EQ(child->getAnimation()->getCurrentMovementID(), "spin");
}
