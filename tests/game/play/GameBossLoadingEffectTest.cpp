// The versus intro on each device: the banner that lands between the two portraits stands clear
// of both, once it has settled.

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCSprite.h"
#include "game/play/entry/DoubleGameState.h"
#include "tests/game/play/VersusStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d::extension::CCArmature;

namespace {

// Each instance of this fixture opens a versus stage under one device profile, named by the test
// parameter.
class GameBossLoadingEffectTest : public playtest::VersusStage, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // The device flag is put into options before the base SetUp runs, so the stage is built
        // for that device.
        options = {"--device", GetParam()};
        VersusStage::SetUp();
    }

    CCArmature* writing() const {
        // Searches the node tree for the armature named "Ani_BossBattle_Writing" and returns null
        // until that armature exists, so callers check it before use.
        return static_cast<CCArmature*>(findNode([](CCNode* node) {
            auto* armature = dynamic_cast<CCArmature*>(node);
            return armature != nullptr && armature->getName() == "Ani_BossBattle_Writing";
        }));
    }
    // The portraits are the pictures held by the effect's empty holders, boxed on the screen.
    std::vector<CCRect> portraits() const {
        std::vector<CCRect> boxes;
        // Precondition: the versus effect must already be a child of the state under its tag,
        // because intro is used without a null check.
        CCNode* intro = state->getChildByTag(Brivel::DoubleGameState::kVersusEffectTag);
        for (CCObject* child : *intro->getChildren()) {
            auto* holder = dynamic_cast<CCSprite*>(child);
            // A holder is a sprite with children and no content width. Sprites that have a width
            // or have no children are skipped.
            if (holder == nullptr || holder->getChildren() == nullptr || holder->getContentSize().width > 0) continue;
            for (CCObject* picture : *holder->getChildren()) {
                // Each picture's local box goes through the holder's world transform, so it lands
                // in screen space like the banner's box it is compared with.
                boxes.push_back(CCRectApplyAffineTransform(static_cast<CCNode*>(picture)->boundingBox(),
                                                           holder->nodeToWorldTransform()));
            }
        }
        return boxes;
    }
};

}  // namespace

TEST_P(GameBossLoadingEffectTest, TheBannerStandsClearOfBothPortraits) {
    ASSERT_TRUE(openVersus(10, 11));  // two full figures
    // Waits up to 1.5 s for the banner to exist and be visible. The test stops here if it never
    // does.
    ASSERT_TRUE(runUntil([this] { return writing() != nullptr && writing()->isVisible(); }, 1.5));
    run(0.65);  // landed, and swaying on its spot
    CCArmature* banner = writing();
    const CCRect box = CCRectApplyAffineTransform(banner->boundingBox(), banner->nodeToWorldTransform());
    const std::vector<CCRect> figures = portraits();
    // Exactly two portraits are expected, one per side of the banner.
    ASSERT_EQ(figures.size(), 2u);
    for (const CCRect& figure : figures) {
        EXPECT_FALSE(boxesOverlap(box, figure))
            << GetParam() << ": the banner spans x " << box.getMinX() << "-" << box.getMaxX() << ", a portrait x "
            << figure.getMinX() << "-" << figure.getMaxX();
    }
    // A screenshot is written per device, so each layout can be inspected.
    writePng(std::string("versus-intro-banner-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Devices, GameBossLoadingEffectTest, ::testing::Values("phone", "phone4", "tablet"));
