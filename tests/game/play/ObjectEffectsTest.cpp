/*
 * Tests the bonus-round obstacle (ShitEffect) and bomb (BombEffect) effects and the
 * theme-to-art-variant lookups. SetUp writes three obstacle armatures, each with three six-frame
 * movements, and three bomb armatures with looping begin and cycle movements. EndCounter is
 * connected to an armature's movement signal to count how often "end" is reported. The tests cover
 * the obstacle's repeated end reports, a bomb that keeps fading while paused, and an effect built
 * for an unknown variant, which has a null armature.
 */
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "game/play/items/BombEffect.h"
#include "game/play/items/MyArmature.h"
#include "game/play/items/ShitEffect.h"
#include "game/play/items/ThemeArtVariant.h"
#include "tests/game/play/RewardArt.h"

#include <gtest/gtest.h>

using namespace Brivel;

namespace {

class ObjectEffectsTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        std::vector<testsupport::ZipEntry> entries;
        for (const char* obstacle : {"BianBian_1", "BianBian_2", "BianBian_3"}) {
            entries.push_back(playtest::armatureEntry(
                obstacle, {"s"}, {{"Animation1", 6}, {"Animation1_Copy1", 6}, {"Animation1_Copy1_Copy1", 6}}));
        }
        for (const char* bomb : {"ZaDan_1", "ZaDan_2", "ZaDan_3"}) {
            entries.push_back(playtest::armatureEntry(
                bomb, {"b"}, {{"Ani_Bombprops_Begin", 6, true}, {"Ani_Bombprops_Cycle", 6, true}}));
        }
        writeArchive(entries);
        testFrame("part.png");
    }

    // Counts the "end" reports of the armature.
    struct EndCounter : sigslot::has_slots<sigslot::multi_threaded_local> {
        void heard(engine2d::extension::CCArmature*, engine2d::extension::MovementEventType, const char* name) {
            // The comparison yields 0 or 1, so only events whose name is "end" raise the count.
            ends += std::string(name) == "end";
        }
        int ends = 0;
    };
};

}  // namespace

TEST_F(ObjectEffectsTest, ThemesPickTheirArtVariant) {
    // Indexed by theme 0 to 8. Themes 0 and 8 both map to variant 0, for which no obstacle
    // armature name exists.
    const int expected[] = {0, 2, 3, 1, 3, 1, 2, 3, 0};
    for (int theme = 0; theme <= 8; ++theme) EXPECT_EQ(themeArtVariant(theme), expected[theme]) << theme;
    EXPECT_STREQ(obstacleArmatureName(3), "BianBian_3");
    EXPECT_STREQ(bombSheetName(1), "Ani8_4");
    EXPECT_STREQ(chestArmatureName(2), "two_2");
    EXPECT_EQ(obstacleArmatureName(0), nullptr);
}

TEST_F(ObjectEffectsTest, AnObstacleOfNoDurationFadesOutAsSoonAsItHasDropped) {
    for (int variant : {1, 2, 3}) {
        SCOPED_TRACE(variant);
        // A duration of 0 makes the obstacle fade out right after its drop.
        ShitEffect* obstacle = ShitEffect::createForBonusRound(engine2d::CCPoint(100, 100), 0.0f, variant);
        ASSERT_NE(obstacle, nullptr);
        ASSERT_NE(obstacle->getArmature(), nullptr);
        const float scale = obstacle->getArmature()->getScale();
        EXPECT_TRUE(scale >= 0.49f && scale <= 0.81f) << scale;
        EndCounter counter;
        obstacle->getArmature()->getAnimation()->MovementEventSignal.connect(&counter, &EndCounter::heard);
        scene->addChild(obstacle);
        // Frames are stepped, up to 120, until the first end is heard.
        for (int frames = 0; counter.ends == 0 && frames < 120; ++frames) frame();
        EXPECT_EQ(counter.ends, 1);
        EXPECT_TRUE(obstacle->getArmature()->finished);
        frame();
        EXPECT_EQ(counter.ends, 2) << "again every frame until it is removed";
        // The armature must be removed explicitly before the obstacle leaves the scene, and
        // afterwards getArmature returns null.
        obstacle->removeArmature();
        EXPECT_EQ(obstacle->getArmature(), nullptr);
        obstacle->removeFromParent();
    }
}

TEST_F(ObjectEffectsTest, ABombKeepsFadingWhileThePauseHoldsItsAnimation) {
    BombEffect* bomb = BombEffect::createForBonusRound(engine2d::CCPoint(50, 50), 1.0f, 30.0f, 2);
    ASSERT_NE(bomb, nullptr);
    // Creating the bomb starts sound 509 before it is added to the scene.
    EXPECT_EQ(playing(509), 1u);
    EXPECT_FLOAT_EQ(bomb->getArmature()->getRotation(), 30.0f);
    scene->addChild(bomb);
    for (int frames = 0; !bomb->getArmature()->fading && frames < 120; ++frames) frame();
    ASSERT_TRUE(bomb->getArmature()->fading);
    bomb->pause();
    const float before = bomb->getArmature()->fadeElapsed;
    run(0.5);
    // fadeElapsed must grow by more than 0.4 during 0.5 seconds of pause: pause holds the
    // animation but not the fade.
    EXPECT_GT(bomb->getArmature()->fadeElapsed, before + 0.4f);
    bomb->resume();
    bomb->removeArmature();
    EXPECT_EQ(bomb->getArmature(), nullptr);
}

TEST_F(ObjectEffectsTest, AnUnknownVariantMakesAnEmptyEffect) {
    // Variant 7 has no armature. The calls below check that pause, resume and removeArmature still
    // run with a null armature.
    ShitEffect* obstacle = ShitEffect::createForBonusRound(engine2d::CCPoint(), 1.0f, 7);
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->getArmature(), nullptr);
    obstacle->pause();
    obstacle->resume();
    obstacle->removeArmature();
}
