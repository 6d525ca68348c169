// A stage cleared in a story round, played by taps: the new targets' board flies in and waits at
// the middle of the playfield while the stage's bonus panel comes, below it and clear of it.

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/extension/armature/CCArmature.h"
#include "game/play/effects/ObjBoardFlyEffect.h"
#include "game/play/effects/StageCompleteTimeCoinEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using Brivel::GameWorld;
using Brivel::ObjBoardFlyEffect;
using Brivel::StageCompleteTimeCoinEffect;

namespace playthrough {
namespace {

class StageBonusTest : public PlaythroughStage, public ::testing::WithParamInterface<const char*> {
protected:
    StageBonusTest() {
        options.push_back("--device");
        options.push_back(GetParam());
    }

    // The first child of the node of that type, or null.
    template <class Child>
    static Child* childOf(CCNode* node) {
        if (node == nullptr || node->getChildren() == nullptr) return nullptr;
        for (CCObject* child : *node->getChildren()) {
            if (auto* typed = dynamic_cast<Child*>(child)) return typed;
        }
        return nullptr;
    }

    // The screen box of what the armature draws now.
    static CCRect drawnBox(extension::CCArmature* armature) {
        return CCRectApplyAffineTransform(armature->boundingBox(), armature->nodeToWorldTransform());
    }

    static std::string rows(const CCRect& box) {
        return "y " + std::to_string(box.getMinY()) + "-" + std::to_string(box.getMaxY());
    }
};

}  // namespace

TEST_P(StageBonusTest, TheBonusPanelStandsClearOfTheNextTargetsBoard) {
    firstStart("Ada", false);
    enterMapFromSelect();
    GameWorld* world = waitForRound();
    ASSERT_NE(world, nullptr);
    const float band = Brivel::kHudBandSize.height;
    int framesTogether = 0;
    bool bonusSeen = false;
    // Targets tapped until a stage is cleared; then frame by frame until its bonus has gone.
    for (int guard = 0; guard < 3000 && world->roundState == Brivel::kRoundPlaying; ++guard) {
        ObjBoardFlyEffect* flight = childOf<ObjBoardFlyEffect>(world->effectLayer);
        StageCompleteTimeCoinEffect* bonus = childOf<StageCompleteTimeCoinEffect>(world->effectLayer);
        if (bonus == nullptr && bonusSeen) break;
        if (bonus == nullptr && flight == nullptr) {
            tapTarget(world);
            frames(1);
            continue;
        }
        if (bonus != nullptr && bonus->armature != nullptr) {
            bonusSeen = true;
            const CCRect panel = drawnBox(bonus->armature);
            EXPECT_GE(panel.getMinY(), band) << "above the HUD's lower band, " << rows(panel);
            EXPECT_LE(panel.getMaxY(), designSize().height - band) << "below its upper band, " << rows(panel);
            auto* board = childOf<extension::CCArmature>(flight);
            if (board != nullptr && board->isVisible()) {
                EXPECT_FALSE(boxesOverlap(panel, drawnBox(board)))
                    << "the bonus panel (" << rows(panel) << ") over the board (" << rows(drawnBox(board)) << ")";
                if (++framesTogether == 20) writePng(std::string("stage-bonus-") + GetParam());
            }
        }
        frames(1);
    }
    EXPECT_TRUE(bonusSeen) << "a stage was cleared";
    EXPECT_GE(framesTogether, 20) << "the bonus came while the board waited";
}

INSTANTIATE_TEST_SUITE_P(Devices, StageBonusTest, ::testing::Values("phone", "phone4", "tablet"));

}  // namespace playthrough
