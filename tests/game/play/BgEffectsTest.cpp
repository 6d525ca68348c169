/*
 * Tests the background effects that createBgEffect makes for type numbers 0 to 6 on a 480 x 320
 * scene. They check which class each number gives, and where the star, meteors, bubbles, walker,
 * light beams and storm sit and how they move. They also check that every effect still plays with
 * no art at all. The fixture's SetUp writes three armature files into the archive and registers
 * four sprite frames before any test builds an effect. Tests that place things at random seed
 * std::srand first so that the draws repeat, and they move time forward with run.
 */
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/backgrounds/CityBgEffect.h"
#include "game/play/backgrounds/CityLight.h"
#include "game/play/backgrounds/EgyptBgEffect.h"
#include "game/play/backgrounds/FlowerBgEffect.h"
#include "game/play/backgrounds/ForestBgEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/backgrounds/IBgEffect.h"
#include "game/play/backgrounds/OceanBgEffect.h"
#include "game/play/backgrounds/SpaceBgEffect.h"
#include "game/play/backgrounds/WestCityBgEffect.h"
#include "game/ui/CCBubbleSprite.h"
#include "tests/game/play/PlayStage.h"
#include "tests/support/Required.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::extension::CCArmature;

namespace {

class BgEffectsTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        // The 40-point band height is what the city test measures its beams against: their y of 30
        // is three quarters of it.
        kHudBandSize = engine2d::CCSize(480.0f, 40.0f);
        // The frame counts set how long each movement lasts: 30 for the star, 20 for the Egypt
        // walker and 40 for the storm. The durations passed to run in the tests are chosen to
        // reach past these ends. The third entry marks only the star's movement as looping.
        writeArchive({
            {"animation/TaiKongXing.ExportJson",
             testsupport::toBytes(playtest::exportJson("TaiKongXing", {"star"}, {{"Action0", 30, true}}))},
            {"animation/AiJi.ExportJson",
             testsupport::toBytes(playtest::exportJson("AiJi", {"figure"}, {{"EgyptEffect", 20}}))},
            {"animation/Ani_AiJiDiTu_fengsha.ExportJson",
             testsupport::toBytes(playtest::exportJson("AiJiFengSha", {"sand"}, {{"AiJiFengSha", 40}}))},
        });
        // The effects look these frames up by name, and the sizes given here are the content sizes
        // they are built with.
        testFrame("part.png");
        testFrame("paopao.png", 20.0f, 20.0f);
        testFrame("citylight.png", 30.0f, 200.0f);
        testFrame("spa.png", 10.0f, 10.0f);
    }
    // Adds the effect to the scene and hands back the same typed pointer so the test can reach its
    // accessors; required fails the test with the message when the pointer is null.
    template <typename Effect>
    Effect* show(Effect* effect) {
        scene->addChild(testsupport::required(effect, "show: no effect was made"));
        return effect;
    }
};

TEST_F(BgEffectsTest, FactoryMakesTheEffectOfEachTypeAndNothingElse) {
    // Numbers outside 0 to 6, above or below, give null rather than a default effect.
    EXPECT_EQ(createBgEffect(7, scene, 480, 320, 16), nullptr);
    EXPECT_EQ(createBgEffect(-1, scene, 480, 320, 16), nullptr);
    EXPECT_NE(dynamic_cast<SpaceBgEffect*>(createBgEffect(0, scene, 480, 320, 1)), nullptr);
    EXPECT_NE(dynamic_cast<EgyptBgEffect*>(createBgEffect(1, scene, 480, 320, 16)), nullptr);
    EXPECT_NE(dynamic_cast<OceanBgEffect*>(createBgEffect(2, scene, 480, 320, 16)), nullptr);
    EXPECT_NE(dynamic_cast<FlowerBgEffect*>(createBgEffect(3, scene, 480, 320, 16)), nullptr);
    EXPECT_NE(dynamic_cast<CityBgEffect*>(createBgEffect(4, scene, 480, 320, 16)), nullptr);
    EXPECT_NE(dynamic_cast<ForestBgEffect*>(createBgEffect(5, scene, 480, 320, 16)), nullptr);
    EXPECT_NE(dynamic_cast<WestCityBgEffect*>(createBgEffect(6, scene, 480, 320, 16)), nullptr);
    // The factory's space effect has no meteors, whatever the count.
    auto* space = dynamic_cast<SpaceBgEffect*>(createBgEffect(0, scene, 480, 320, 8));
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->meteors().empty());
}

TEST_F(BgEffectsTest, SpaceStarMovesWithEachPlayAndHidesWhenItsLoopEnds) {
    std::srand(5);
    SpaceBgEffect* space = show(SpaceBgEffect::create(scene, 480, 320, 1, true));
    CCArmature* star = space->star();
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isVisible());
    // The star is drawn at half size.
    EXPECT_FLOAT_EQ(star->getScale(), 0.5f);
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < 6; ++i) {
        space->play();
        EXPECT_TRUE(star->isVisible());
        const CCPoint at = star->getPosition();
        // The star lands in the middle half of each axis, a quarter margin on every side: 120 to
        // 360 of 480 wide and 80 to 240 of 320 high.
        EXPECT_GE(at.x, 120.0f);
        EXPECT_LE(at.x, 360.0f);
        EXPECT_GE(at.y, 80.0f);
        EXPECT_LE(at.y, 240.0f);
        places.insert({at.x, at.y});
    }
    // Six seeded plays landing in more than one place shows that each play draws a new position
    // instead of reusing the first.
    EXPECT_GT(places.size(), 1u);
    run(0.6);  // a 30-frame loop ends
    EXPECT_FALSE(star->isVisible());
    space->play();
    // Hiding right after a play makes the star invisible at once, without waiting for its loop to
    // end.
    space->hide();
    EXPECT_FALSE(star->isVisible());
}

TEST_F(BgEffectsTest, MeteorsFlyFromTheTopRightCornerWhenTheDrawBeatsTheThreshold) {
    SpaceBgEffect* space = show(SpaceBgEffect::create(scene, 480, 320, 4, false));
    ASSERT_EQ(space->meteors().size(), 4u);
    for (engine2d::CCSprite* meteor : space->meteors()) {
        EXPECT_FALSE(meteor->isVisible());
        EXPECT_FLOAT_EQ(meteor->getScale(), 0.3f);
    }
    space->launchMeteors(10);  // no draw of 0 to 10 beats 10
    for (engine2d::CCSprite* meteor : space->meteors()) EXPECT_FALSE(meteor->isVisible());
    space->launchMeteors(-1);  // every draw beats -1
    for (engine2d::CCSprite* meteor : space->meteors()) {
        EXPECT_TRUE(meteor->isVisible());
        // Every meteor starts 15 points beyond the top-right corner: 480 + 15 = 495 across and 320
        // + 15 = 335 up.
        EXPECT_FLOAT_EQ(meteor->getPositionX(), 495.0f);
        EXPECT_FLOAT_EQ(meteor->getPositionY(), 335.0f);
        // Each meteor gets its own angle strictly between 0 and 90 degrees.
        EXPECT_GT(meteor->getRotation(), 0.0f);
        EXPECT_LT(meteor->getRotation(), 90.0f);
    }
    run(2.0);  // at most about 950 points at 500 a second
    for (engine2d::CCSprite* meteor : space->meteors()) EXPECT_FALSE(meteor->isVisible());
}

TEST_F(BgEffectsTest, OceanReleasesUpToFiveShrinkingBubblesInOneColumn) {
    std::srand(11);
    OceanBgEffect* ocean = show(OceanBgEffect::create(scene, 480, 320, 16));
    ASSERT_EQ(ocean->bubbles().size(), 16u);
    ocean->play();  // the first play always releases
    std::vector<CCBubbleSprite*> shown;
    for (CCBubbleSprite* bubble : ocean->bubbles()) {
        if (bubble->isShown()) shown.push_back(bubble);
    }
    // Out of 16 bubbles, one play shows exactly five.
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // One release shares a single column, and each bubble is 0.02 smaller than the one before.
        // For example, a first scale of s ends with s - 0.08 on the fifth.
        EXPECT_FLOAT_EQ(shown[i]->getPositionX(), shown[0]->getPositionX());
        EXPECT_NEAR(shown[i]->getScale(), shown[i - 1]->getScale() - 0.02f, 1e-5f);
    }
    // The first bubble starts at a height of 30.
    EXPECT_FLOAT_EQ(shown[0]->getPositionY(), 30.0f);

    // A play with every bubble rising releases nothing.
    OceanBgEffect* busy = show(OceanBgEffect::create(scene, 480, 320, 5));
    // With only five bubbles, the first play uses them all, so the next two plays find none free
    // and leave the first bubble's column unchanged.
    busy->play();
    const float x = busy->bubbles()[0]->getPositionX();
    busy->play();
    busy->play();
    EXPECT_FLOAT_EQ(busy->bubbles()[0]->getPositionX(), x);
    run(0.5);
    // After half a second, the first bubble has moved above its starting height.
    EXPECT_GT(busy->bubbles()[0]->getPositionY(), 30.0f);  // rising
}

TEST_F(BgEffectsTest, EgyptRunsMoveSlotBySlotAndPlaysDuringARunOnlyCount) {
    std::srand(2);
    EgyptBgEffect* egypt = show(EgyptBgEffect::create(scene, 480, 320, 16));
    CCArmature* walker = egypt->walker();
    ASSERT_NE(walker, nullptr);
    // The walker is stretched to twice the artwork scale in height but kept at one times the
    // artwork scale in width.
    EXPECT_FLOAT_EQ(walker->getScaleY(), 2.0f * gArtworkScale);
    for (int run = 0; run < 17; ++run) {
        egypt->play();
        // Sixteen slots of 30 points cover the 480-point width. For example, the fifth run has
        // slot 4 and lands between 120 and 150.
        const int slot = run % 16;  // back to the first slot after the sixteenth run
        EXPECT_GE(walker->getPositionX(), 30.0f * static_cast<float>(slot)) << run;
        EXPECT_LE(walker->getPositionX(), 30.0f * static_cast<float>(slot) + 30.0f) << run;
        // Every run starts at the top edge, y 320.
        EXPECT_FLOAT_EQ(walker->getPositionY(), 320.0f);
        EXPECT_FLOAT_EQ(walker->getScaleX(), gArtworkScale);
        const float x = walker->getPositionX();
        egypt->play();  // during the run: counted only
        // The play that started the run counts as one, so a second play during the run brings the
        // count to 2 without moving the walker.
        EXPECT_EQ(egypt->runCalls(), 2);
        EXPECT_FLOAT_EQ(walker->getPositionX(), x);
        PlayStage::run(0.4);  // the 20-frame run ends
        // The count goes back to 0 once the run's movement ends.
        EXPECT_EQ(egypt->runCalls(), 0);
    }
}

TEST_F(BgEffectsTest, EgyptWithACountOfZeroUsesTheWholeWidthAsOneSlot) {
    // A count of zero must not divide the width by zero: the walker stays within the full 0 to 480
    // span.
    EgyptBgEffect* egypt = show(EgyptBgEffect::create(scene, 480, 320, 0));
    for (int run = 0; run < 3; ++run) {
        egypt->play();
        const float x = egypt->walker()->getPositionX();
        EXPECT_GE(x, 0.0f);
        EXPECT_LE(x, 480.0f);
        PlayStage::run(0.4);
    }
}

TEST_F(BgEffectsTest, CityLightsSwingBetweenFifteenDegreesEitherWay) {
    std::srand(4);
    CityBgEffect* city = show(CityBgEffect::create(scene, 480, 320, 16));
    // The city builds four lights and a star effect of its own that has no meteors.
    ASSERT_EQ(city->lights().size(), 4u);
    ASSERT_NE(city->stars(), nullptr);
    EXPECT_TRUE(city->stars()->meteors().empty());
    // One random shift, between 0 and 60, moves every light together, so the first beam's offset
    // from 60 recovers it.
    const float shift = city->lights()[0]->beam->getPositionX() - 60.0f;
    EXPECT_GE(shift, 0.0f);
    EXPECT_LE(shift, 60.0f);
    // Base positions before the shared shift. For example, a shift of 25 puts the beams at 85,
    // 205, 265 and 385.
    const float xs[] = {60.0f, 180.0f, 240.0f, 360.0f};
    for (int i = 0; i < 4; ++i) {
        CityLight* light = city->lights()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(light->beam->getPositionX(), shift + xs[i], 1e-3f);
        EXPECT_FLOAT_EQ(light->beam->getPositionY(), 30.0f);  // three quarters of the band
        // The beams are anchored at their bottom centre, so a rotation swings each beam around its
        // base.
        EXPECT_FLOAT_EQ(light->beam->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(light->beam->getAnchorPoint().y, 0.0f);
        // Alternate lights start in opposite directions: even-numbered ones rising, odd-numbered
        // ones falling.
        EXPECT_EQ(light->rising, i % 2 == 0);
    }
    CityLight* light = city->lights()[0];
    float most = 0.0f;
    float least = 0.0f;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        PlayStage::run(kFrameSeconds);
        most = std::max(most, light->beam->getRotation());
        least = std::min(least, light->beam->getRotation());
        // 15 degrees after about 0.71 s.
        if (frame == 38) {
            EXPECT_TRUE(light->rising);
        }
        if (frame == 46) {
            EXPECT_FALSE(light->rising);
        }
    }
    // The limits are met within 0.4 degrees, because the swing moves in whole frames.
    EXPECT_NEAR(most, 15.0f, 0.4f);
    EXPECT_NEAR(least, -15.0f, 0.4f);
    // A play on the city is passed on to its star effect, which shows the star.
    city->play();
    EXPECT_TRUE(city->stars()->star()->isVisible());
}

TEST_F(BgEffectsTest, WestStormPlaysInTheMiddleAndAgainOnEachPlay) {
    WestCityBgEffect* west = show(WestCityBgEffect::create(scene, 480, 320, 16));
    ASSERT_NE(west->storm(), nullptr);
    // The storm sits at the centre of the playfield design size, not of the 480 x 320 passed in.
    EXPECT_FLOAT_EQ(west->storm()->getPositionX(), gPlayfieldDesignSize.width / 2);
    EXPECT_FLOAT_EQ(west->storm()->getPositionY(), gPlayfieldDesignSize.height / 2);
    run(1.0);  // 40 frames: over
    // The storm's movement does not loop: once it ends, the armature has no current movement.
    EXPECT_EQ(west->storm()->getAnimation()->getCurrentMovementID(), "");
    west->play();
    // Each play starts the storm's movement again by name.
    EXPECT_EQ(west->storm()->getAnimation()->getCurrentMovementID(), "AiJiFengSha");
}

TEST_F(BgEffectsTest, MissingArtLeavesTheEffectsEmptyButWorking) {
    // An empty archive leaves no armature files. Every type must still give an effect, and play,
    // hide and half a second of frames must run through.
    writeArchive({});
    for (int type = 0; type <= 6; ++type) {
        IBgEffect* effect = show(createBgEffect(type, scene, 480, 320, 4));
        ASSERT_NE(effect, nullptr) << type;
        effect->play();
        effect->hide();
    }
    run(0.5);
}

}  // namespace
