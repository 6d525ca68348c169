/*
 * Tests the start screen's effect layer on the play stage: each test writes the animation files it
 * needs into the archive, adds a StartMenuEffect to the scene, steps frames and then checks the
 * armatures' current movements, bone visibility, sprite positions, sound counts, achievements and
 * a touch counter in user defaults. The aircraft's fly-in depends on a static flag that outlives
 * any one effect, so the fixture sets and restores it around each test. The last test leaves the
 * archive empty to show the effect still runs, draws nothing and ignores touches.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/backgrounds/SpaceBgEffect.h"
#include "game/screens/menu/RoleDelegate.h"
#include "game/screens/menu/StartMenuEffect.h"
#include "tests/game/play/PlayStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::extension::CCArmature;

namespace {

// Records each began flag in the order the effect reports it, so a test can compare the whole
// sequence of presses and releases.
class RoleRecorder : public RoleDelegate {
public:
    void onRoleTouched(bool began) override { touches.push_back(began); }
    std::vector<bool> touches;
};

class StartMenuEffectTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        // aircraftHasFlown is static and shared by every effect; clearing it makes the first
        // effect of each test fly in, and restoring it in TearDown keeps tests from leaking it
        // into one another.
        savedFlown_ = StartMenuEffect::aircraftHasFlown;
        StartMenuEffect::aircraftHasFlown = false;
    }
    void TearDown() override {
        StartMenuEffect::aircraftHasFlown = savedFlown_;
        PlayStage::TearDown();
    }

    // The aircraft (Flying 30 frames, Continue looping, Touch 10 frames), its fire and the role.
    void writeStartScreen() {
        using playtest::exportJson;
        // Four export files: the aircraft with three bones and its three movements, its fire, the
        // space background's star and the role.
        writeArchive({
            {"animation/Ani_Aircraft.ExportJson",
             testsupport::toBytes(exportJson("Ani_Aircraft", {"Layer1", "Layer3", "Layer4"},
                                             {{"Ani_Aircraft_Flying", 30, false, 10.0f},
                                              {"Ani_Aircraft_Continue", 20, true, 0.0f},
                                              {"Ani_Aircraft_Touch", 10, false, 5.0f}}))},
            {"animation/Pic_Aircraft_Fire.ExportJson",
             testsupport::toBytes(exportJson("Pic_Aircraft_Fire", {"flame"}, {{"burn", 6, true, 0.0f}}))},
            {"animation/TaiKongXing.ExportJson",
             testsupport::toBytes(exportJson("TaiKongXing", {"star"}, {{"Action0", 90, true, 0.0f}}))},
            {"animation/Ani_Role.ExportJson",
             testsupport::toBytes(exportJson("Ani_Role", {"body"}, {{"Ani_Role_play", 20, true, 0.0f}}))},
        });
        testFrame("part.png");
    }

    StartMenuEffect* showEffect() {
        StartMenuEffect* effect = StartMenuEffect::create(1.0f, 2.0f);
        scene->addChild(effect);
        // One frame runs so the effect has set itself up before the caller looks at it.
        frame();
        return effect;
    }

    static std::string movement(CCArmature* armature) { return armature->getAnimation()->getCurrentMovementID(); }

    // The node's sprite children at the z-order.
    static std::vector<engine2d::CCSprite*> spritesAt(engine2d::CCNode* node, int zOrder) {
        std::vector<engine2d::CCSprite*> sprites;
        // Dereferences getChildren(), so the node must already have children.
        for (engine2d::CCObject* child : *node->getChildren()) {
            auto* sprite = dynamic_cast<engine2d::CCSprite*>(child);
            if (sprite && sprite->getZOrder() == zOrder) sprites.push_back(sprite);
        }
        return sprites;
    }

private:
    bool savedFlown_ = false;
};

}  // namespace

TEST_F(StartMenuEffectTest, TheAircraftFliesInOnTheFirstScreenOnlyThenFliesOnWithItsFire) {
    writeStartScreen();
    StartMenuEffect* first = showEffect();
    CCArmature* aircraft = findArmature(first, "Ani_Aircraft");
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(movement(aircraft), "Ani_Aircraft_Flying");
    EXPECT_TRUE(StartMenuEffect::aircraftHasFlown);
    EXPECT_EQ(playing(530), 1u);
    CCArmature* fire = findArmature(aircraft, "Pic_Aircraft_Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->isVisible());
    // Layer1 is hidden on the fly-in.
    EXPECT_FALSE(aircraft->getBone("Layer1")->isVisible());

    // Long enough for the 30-frame Flying movement to end and Continue to take over.
    run(1.4);
    EXPECT_EQ(playing(530), 0u);
    EXPECT_EQ(movement(aircraft), "Ani_Aircraft_Continue");
    EXPECT_FALSE(aircraft->getBone("Layer4")->isVisible());
    // Layer4's origin in the armature, carried to world space, must lie within half a point of the
    // fire's own world origin.
    const engine2d::CCAffineTransform engine = aircraft->getBone("Layer4")->nodeToArmatureTransform();
    const CCPoint fireAt = fire->convertToWorldSpace(CCPoint());
    const CCPoint engineAt = aircraft->convertToWorldSpace(CCPoint(engine.tx, engine.ty));
    EXPECT_NEAR(fireAt.x, engineAt.x, 0.5f);
    EXPECT_NEAR(fireAt.y, engineAt.y, 0.5f);

    first->removeFromParent();
    // The flag is now set, so a second effect starts straight at Continue with no fly-in and no
    // sound.
    StartMenuEffect* second = showEffect();
    EXPECT_EQ(movement(findArmature(second, "Ani_Aircraft")), "Ani_Aircraft_Continue");
    run(0.5);
    EXPECT_EQ(playing(530), 0u);
}

TEST_F(StartMenuEffectTest, TheSpaceBackgroundsStarShowsOnceASecondInTheMiddleOfTheScreen) {
    writeStartScreen();
    StartMenuEffect* effect = showEffect();
    SpaceBgEffect* space = effect->spaceBackground();
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->getParent(), effect);
    EXPECT_EQ(space->getZOrder(), 3);
    EXPECT_TRUE(space->meteors().empty());
    CCArmature* star = space->star();
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isVisible());
    // Still hidden at 0.9 seconds and shown by 1.1, so the star's first showing falls between
    // them.
    run(0.9);
    EXPECT_FALSE(star->isVisible());
    run(0.2);
    ASSERT_TRUE(star->isVisible());
    const CCPoint at = star->getPosition();
    // The star must land within x 120 to 360 and y 80 to 240.
    EXPECT_GE(at.x, 120.0f);
    EXPECT_LE(at.x, 360.0f);
    EXPECT_GE(at.y, 80.0f);
    EXPECT_LE(at.y, 240.0f);
}

TEST_F(StartMenuEffectTest, TouchingTheAircraftCountsOverLaunchesAndReportsFromTheHundredAndFirst) {
    writeStartScreen();
    // The stored count starts at 99, so this first touch makes it 100 and reports nothing; the
    // next makes 101 and reports, and the one after reports again.
    engine2d::setUserDefaultInteger(kTouchPlaneKey, 99);
    StartMenuEffect* effect = showEffect();
    CCArmature* aircraft = findArmature(effect, "Ani_Aircraft");
    ASSERT_NE(aircraft, nullptr);
    const CCPoint centre = aircraft->getPosition();

    effect->handleTouch(centre, true);
    EXPECT_EQ(movement(aircraft), "Ani_Aircraft_Touch");
    EXPECT_EQ(playing(532), 1u);
    EXPECT_EQ(playing(530), 0u);  // the fly-in's sound stops at a touch
    EXPECT_TRUE(services.achievements.empty());
    effect->handleTouch(centre, false);
    // A quarter second lets the 10-frame Touch movement end and Continue resume.
    run(0.25);
    EXPECT_EQ(movement(aircraft), "Ani_Aircraft_Continue");

    effect->handleTouch(centre, true);
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.touchPlane100"});
    effect->handleTouch(centre, true);
    EXPECT_EQ(services.achievements.size(), 2u);
    // Far from the aircraft, and an ended touch, count nothing.
    effect->handleTouch(CCPoint(5, 5), true);
    effect->handleTouch(centre, false);
    // Three counted touches on top of 99.
    EXPECT_EQ(engine2d::getUserDefaultInteger(kTouchPlaneKey), 102);
    // The counter persists in user defaults, so the test clears it.
    resetUserDefaultInt(kTouchPlaneKey);
}

TEST_F(StartMenuEffectTest, TheRoleAnswersTouchesOnlyWithAChosenCharacter) {
    writeStartScreen();
    testFrame("star3.png", 30, 30);
    testFrame("small3.png", 30, 30);
    testFrame("small5.png", 30, 30);
    for (const int character : {0, 3}) {
        SCOPED_TRACE(character);
        StartMenuEffect* effect = showEffect();
        RoleRecorder recorder;
        effect->roleDelegate = &recorder;
        CCArmature* role = findArmature(effect, "Ani_Role");
        ASSERT_NE(role, nullptr);
        // Setting icon 5 first and then the character still leaves exactly one portrait at z-order
        // 2, so a new icon replaces the old portrait rather than adding one.
        effect->setPlayerIcon(5);
        effect->setPlayerIcon(character);
        const std::vector<engine2d::CCSprite*> portraits = spritesAt(effect, 2);
        ASSERT_EQ(portraits.size(), 1u);
        engine2d::CCSprite* portrait = portraits.front();
        const CCPoint home = role->getPosition();
        EXPECT_TRUE(portrait->getPosition().equals(home));

        effect->handleTouch(home, true);
        // With character 3 a press shifts the role and its portrait by (2, -2) and reports to the
        // delegate; with 0 nothing moves and the delegate hears nothing.
        const CCPoint pressed = character ? home + CCPoint(2, -2) : home;
        EXPECT_TRUE(role->getPosition().equals(pressed));
        EXPECT_TRUE(portrait->getPosition().equals(pressed));
        effect->handleTouch(pressed, false);
        EXPECT_TRUE(role->getPosition().equals(home));
        EXPECT_TRUE(portrait->getPosition().equals(home));
        const std::vector<bool> expected = character ? std::vector<bool>{true, false} : std::vector<bool>();
        EXPECT_EQ(recorder.touches, expected);
        effect->removeFromParent();
    }
}

TEST_F(StartMenuEffectTest, TheSparklesTwinkleInTheirCycles) {
    testFrame("XingGuangSan.png", 32, 32);
    StartMenuEffect* effect = showEffect();
    const std::vector<engine2d::CCSprite*> sparkles = spritesAt(effect, 3);
    ASSERT_EQ(sparkles.size(), 2u);
    engine2d::CCSprite* small = sparkles[0];  // added first, high on the right
    engine2d::CCSprite* large = sparkles[1];
    // The small sparkle is the one added first.
    EXPECT_TRUE(small->getPosition().equals(CCPoint(300, 310)));
    EXPECT_TRUE(large->getPosition().equals(CCPoint(360, 75)));

    struct Case {
        double at;  // seconds since the first frame
        float largeScale;
        int largeOpacity;
        float smallScale;
        int smallOpacity;
    };
    // The large sparkle's scale and opacity double at 1.5 seconds and are back at 3.5; the small
    // one holds at 0.075 scale and opacity 127 at every checked time.
    const Case cases[] = {
        {0.5, 0.125f, 100, 0.075f, 127},
        {1.5, 0.25f, 200, 0.075f, 127},
        {3.5, 0.125f, 100, 0.075f, 127},
    };
    // showEffect already ran one frame, so each run advances only to the case's absolute time.
    double now = kFrameSeconds;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.at);
        run(test.at - now);
        now = test.at;
        EXPECT_NEAR(large->getScale(), test.largeScale, 0.01f);
        EXPECT_NEAR(large->getOpacity(), test.largeOpacity, 8);  // two frames
        EXPECT_NEAR(small->getScale(), test.smallScale, 0.01f);
        EXPECT_NEAR(small->getOpacity(), test.smallOpacity, 10);
        // One angle, advanced twice a frame.
        EXPECT_NEAR(large->getRotation(), small->getRotation() - 78.53982f / 60.0f, 0.01f);
        EXPECT_NEAR(small->getRotation(), 2.0f * 78.53982f * test.at, 3.0f);
    }
}

// No archive is written here, so none of the effect's animations can load.
TEST_F(StartMenuEffectTest, WithoutItsContentTheScreenRunsEmptyAndIgnoresTouches) {
    StartMenuEffect* effect = showEffect();
    effect->setPlayerIcon(3);
    effect->handleTouch(CCPoint(240, 160), true);
    effect->handleTouch(CCPoint(240, 160), false);
    run(1.0);
    EXPECT_TRUE(!effect->getChildren() || effect->getChildren()->count() == 0);
    EXPECT_EQ(playing(530), 0u);
    EXPECT_EQ(engine2d::getUserDefaultInteger(kTouchPlaneKey), 0);
    // Lack of content must at least be logged.
    EXPECT_FALSE(logLines.empty());
}
