/*
 * Tests the reward text effects: how a value turns into label text, that each label follows its
 * bone while the armature's movement plays, that the effect then removes itself, and the puff
 * effect. SetUp writes an archive holding the reward font and the armatures the effects look up,
 * plus the 16 x 16 "part.png" frame that every bone shows. Each case retains the effect so it can
 * still be read after the effect leaves the scene.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "game/play/effects/AddTimeTextEffect.h"
#include "game/play/effects/BaseTextEffect.h"
#include "game/play/effects/CoinAndTimeTextEffect.h"
#include "game/play/effects/CoinOrTimeTextEffect.h"
#include "game/play/effects/DispearEffect.h"
#include "game/play/effects/StageCompleteTimeCoinEffect.h"
#include "tests/game/play/RewardArt.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCLabelBMFont;
using engine2d::CCPoint;

namespace {

// A node that never had children has no array, which counts as zero.
std::size_t childCount(engine2d::CCNode* node) { return node->getChildren() ? node->getChildren()->count() : 0; }

class RewardTextEffectTest : public playtest::PlayStage {
protected:
    void SetUp() override {
        PlayStage::SetUp();
        std::vector<testsupport::ZipEntry> entries = playtest::rewardFont();
        // Bones "1" and "2" sit 20 points apart and move 30 points over 20 frames, so a misplaced
        // label would show in the position check.
        entries.push_back(playtest::armatureEntry("Ani_thing_TimeGold", {"1", "2"},
                                                  {{"Ani_thing_TimeGold", 20, false, 30.0f},
                                                   {"Ani_thing_TimeGold_Time", 20, false, 30.0f}}));
        entries.push_back(playtest::armatureEntry("Ani_AddTimeSkills", {"1"}, {{"Ani_AddTimeSkills", 20}}));
        // This entry is written by hand because the armature inside is named differently from the
        // file. armatureEntry always uses one name for both.
        entries.push_back({"animation/Ani_Stage_TimeGold.ExportJson",
                           testsupport::toBytes(playtest::exportJson("Ani_Stage_TimeSkills", {"1", "2"},
                                                                     {{"Ani_Stage_TimeGold", 20}}))});
        entries.push_back(playtest::armatureEntry("Ani_thing", {"p"}, {{"Ani_thing", 12}}));
        writeArchive(entries);
        testFrame("part.png");
    }

    // The labels on the effect's armature, in the order they were added.
    static std::vector<CCLabelBMFont*> labels(BaseTextEffect* effect) {
        std::vector<CCLabelBMFont*> found;
        if (!effect->armature) return found;
        for (engine2d::CCObject* child : *effect->armature->getChildren()) {
            if (auto* label = dynamic_cast<CCLabelBMFont*>(child)) found.push_back(label);
        }
        return found;
    }
};

}  // namespace

TEST_F(RewardTextEffectTest, ValueTexts) {
    struct Case {
        int value;
        int kind;
        const char* text;
    };
    // Positive values take a plus sign and a capital S or C for the kind. Zero and negative values
    // take the lowercase form. INT_MIN is the one int whose negation overflows.
    const Case cases[] = {
        {3, 0, "+3S"}, {12, 1, "+12C"}, {25, 1, "+25C"}, {0, 0, "-as"},     {-7, 0, "-hs"},
        {-9, 0, "-js"}, {-12, 0, "-bcs"}, {-30, 0, "-das"}, {INT_MIN, 0, "-cbeheidgeis"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(BaseTextEffect::formatValueText(test.value, test.kind), test.text) << test.value;
    }
}

TEST_F(RewardTextEffectTest, LabelsRideTheirBonesWhileTheMovementPlaysThenTheEffectGoes) {
    struct Case {
        const char* name;
        std::function<BaseTextEffect*()> make;
        std::vector<std::string> texts;  // in label order
        std::vector<const char*> bones;
        float scale;  // of the armature
    };
    constexpr float kValue = BaseTextEffect::kValueLabelScale;
    const Case cases[] = {
        {"coin and time", [] { return CoinAndTimeTextEffect::create(CCPoint(100, 80), 3, 12); }, {"+12C", "+3S"},
         {"2", "1"}, kValue},
        {"stage", [] { return StageCompleteTimeCoinEffect::create(CCPoint(100, 80), 10, 50); }, {"+50C", "+10S"},
         {"2", "1"}, kValue},
        {"penalty", [] { return CoinOrTimeTextEffect::create(CCPoint(100, 80), -7, 0); }, {"-hs"}, {"1"}, kValue},
        {"coins", [] { return CoinOrTimeTextEffect::create(CCPoint(100, 80), 25, 1); }, {"+25C"}, {"1"}, kValue},
        // Alone at the screen's centre, and read at a glance on the phone.
        {"clock item", [] { return AddTimeTextEffect::create(CCPoint(100, 80), 20); }, {"+20S"}, {"1"}, 1.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        BaseTextEffect* effect = test.make();
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->armature, nullptr);
        // The retain keeps the effect alive after it removes itself, so its parent and armature
        // can still be checked.
        effect->retain();
        scene->addChild(effect);
        std::vector<CCLabelBMFont*> shown = labels(effect);
        ASSERT_EQ(shown.size(), test.texts.size());
        for (std::size_t index = 0; index < shown.size(); ++index) {
            EXPECT_EQ(shown[index]->getString(), test.texts[index]);
            EXPECT_FALSE(shown[index]->isVisible()) << "hidden until the first update";
        }
        // Five frames give the first update time to show the labels and put them on their bones.
        run(5 * kFrameSeconds);
        for (std::size_t index = 0; index < shown.size(); ++index) {
            EXPECT_TRUE(shown[index]->isVisible());
            EXPECT_FLOAT_EQ(shown[index]->getScale(), test.scale);
            EXPECT_EQ(shown[index]->getZOrder(), 10);
            // Each label's anchor point, in world space, must match its bone's origin in world
            // space within half a point. In the two-label cases, the first label rides bone "2".
            const engine2d::CCAffineTransform bone =
                effect->armature->getBone(test.bones[index])->nodeToArmatureTransform();
            const CCPoint expected = effect->armature->convertToWorldSpace(CCPoint(bone.tx, bone.ty));
            const CCPoint actual = shown[index]->convertToWorldSpace(shown[index]->getAnchorPointInPoints());
            EXPECT_NEAR(actual.x, expected.x, 0.5f);
            EXPECT_NEAR(actual.y, expected.y, 0.5f);
        }
        // The cap of 120 frames is 2 s. The 20-frame movements should finish well before that.
        for (int frames = 0; effect->getParent() && frames < 120; ++frames) frame();
        EXPECT_EQ(effect->getParent(), nullptr);
        EXPECT_EQ(effect->armature, nullptr);
        effect->release();
    }
}

TEST_F(RewardTextEffectTest, WithoutItsArmatureATextStillGoes) {
    // Only the font is left in the archive, so the effect has no armature. It must still leave the
    // scene within 0.1 s.
    writeArchive(playtest::rewardFont());
    BaseTextEffect* effect = CoinOrTimeTextEffect::create(CCPoint(), 5, 0);
    ASSERT_NE(effect, nullptr);
    scene->addChild(effect);
    run(0.1);
    EXPECT_EQ(childCount(scene), 0u);
}

TEST_F(RewardTextEffectTest, TheDisappearPuffStaysAsAnEmptyNode) {
    DispearEffect* effect = DispearEffect::create(CCPoint(40, 40));
    ASSERT_NE(effect, nullptr);
    scene->addChild(effect);
    // The puff starts with one child node.
    EXPECT_EQ(childCount(effect), 1u);
    run(1.0);
    // After a second the puff's child is gone, but the puff itself stays attached to the scene.
    EXPECT_EQ(effect->getParent(), scene);
    EXPECT_EQ(childCount(effect), 0u);
}
