// The tutorial round on the whole game, reached from big-level select's tutorial question and
// played by tapping what the hand points at: taps elsewhere and drags are ignored, and the end
// opens the result with full marks.

#include "engine/graphics/CCSprite.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/guide/GuidePlayWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/screens/StoryRoadStage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Brivel;
using engine2d::CCPoint;
using roadtest::localized;

namespace {

class TutorialRoundTest : public roadtest::StoryRoadStage {
protected:
    GuidePlayWorld* world() const {
        return dynamic_cast<GuidePlayWorld*>(
            findNode([](engine2d::CCNode* node) { return dynamic_cast<GuidePlayWorld*>(node) != nullptr; }));
    }
    static bool talking(const GuidePlayWorld* round) {
        return round->talkFrame && testsupport::GameStage::isShown(round->talkFrame);
    }
    static bool pointing(const GuidePlayWorld* round) {
        return round->getHand() && testsupport::GameStage::isShown(round->getHand());
    }
    // The object the current step points at, or null.
    static PlacedObject* pointedObject() {
        GuideStepGroup* group = GuideStepManager::sharedGuideStepManager()->findCurrentStep();
        if (!group) return nullptr;
        for (const GuideStep& step : group->steps) {
            if (pointsAtObjects(step.kind) && !step.objects.empty()) return step.objects.front();
        }
        return nullptr;
    }
    // Another object of the field, away from the pointed one.
    static PlacedObject* otherObject(const GuidePlayWorld* round, const PlacedObject* pointed) {
        for (PlacedObject* object : round->placedObjects) {
            if (object == pointed || !object->sprite) continue;
            const CCPoint at = testsupport::GameStage::centreOf(object->sprite);
            if (pointed && pointed->sprite) {
                const CCPoint away = at - testsupport::GameStage::centreOf(pointed->sprite);
                if (std::hypot(away.x, away.y) < 120) continue;
            }
            if (at.x > 60 && at.x < 900 && at.y > 150 && at.y < 600) return object;
        }
        return nullptr;
    }
    // A point of the field well away from the pointed object. The tutorial takes no drags, so a
    // drag that starts on the pointed object is a tap of it.
    static CCPoint awayFrom(const PlacedObject* pointed, CCPoint point) {
        if (!pointed || !pointed->sprite) return point;
        const CCPoint at = testsupport::GameStage::centreOf(pointed->sprite);
        if (std::abs(point.x - at.x) >= 200 || std::abs(point.y - at.y) >= 150) return point;
        point.x = at.x < point.x ? at.x + 250 : at.x - 250;
        return point;
    }
    // Confirm on big-level select's tutorial question, then the ready board tapped away.
    GuidePlayWorld* startFromBigLevelSelect() {
        giveRole();
        profile().tutorialOfferPending = true;
        openBigLevelSelect();
        tap(findText(localized("Confirm")));
        // Big-level select asks for the tutorial round and the round scene follows; its set-up says so.
        if (!runUntil([this] { return logged("the tutorial round starts"); }, 5.0)) return nullptr;
        if (!runUntil([this] { return world() != nullptr; }, 5.0)) return nullptr;
        GuidePlayWorld* round = world();
        runUntil([round] { return round->loadingLayer && round->loadingLayer->isAcceptingTaps(); }, 15.0);
        run(1.0);
        writePng("tutorial-opening");  // the board the tutorial opens on
        tapAnywhere();
        runUntil([round] { return round->roundState == kRoundPlaying || talking(round); }, 15.0);
        return round;
    }
};

TEST_F(TutorialRoundTest, PlaysThroughItsStepsByTappingWhatTheHandPointsAtToItsResult) {
    GuidePlayWorld* round = startFromBigLevelSelect();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->playMode, kGuidedMode);
    EXPECT_TRUE(GuideStepManager::sharedGuideStepManager()->isGuideActive());
    EXPECT_GE(round->timeLeft, 2990.0f) << "the clock starts at 50:00";
    EXPECT_EQ(NextGameBuffs::sharedBuffs()->mode(), NextGameBuffs::kModeGuided);
    const int eyeItems = profile().eyeItems;

    bool blockedChecked = false;
    bool pointPictured = false;
    bool eyeUsed = false;
    for (int guard = 0; guard < 200 && ResultLayer::sCurrent == nullptr; ++guard) {
        GuidePlayWorld* playing = world();
        if (!playing) {
            run(0.5);
            continue;
        }
        if (talking(playing)) {
            tapAnywhere();
            run(0.3);
            continue;
        }
        if (!pointing(playing)) {
            run(0.3);
            continue;
        }
        PlacedObject* pointed = pointedObject();
        if (!pointed) {
            // A HUD step: the clock label shown for a second, or the eye button lifted above
            // the dark layer.
            UINormalSkillButton* eye = playing->hud->getItemButton(kEyeItem);
            ASSERT_NE(eye, nullptr);
            if (eye->isEnabled()) {
                eyeUsed = true;
                tap(eye);
            }
            run(0.5);
            continue;
        }
        if (!pointPictured) {
            run(0.5);
            writePng("tutorial-pointing-at-step");
            pointPictured = true;
        }
        if (!blockedChecked) {
            // An empty spot, another object and a drag: nothing changes.
            const int wrong = playing->wrongTaps;
            const std::size_t objects = playing->placedObjects.size();
            const float scroll = playing->boardScroll->getPositionX();
            if (PlacedObject* other = otherObject(playing, pointed)) tap(other->sprite);
            tap(awayFrom(pointed, CCPoint(5, centre().y)));
            const CCPoint from = awayFrom(pointed, centre());
            const CCPoint to = from + CCPoint(from.x > centre().x ? -200 : 200, 0);
            down(from);
            move(to);
            up(to);
            run(0.5);
            EXPECT_EQ(playing->wrongTaps, wrong);
            EXPECT_EQ(playing->placedObjects.size(), objects);
            EXPECT_EQ(pointedObject(), pointed) << "the step still points at the same object";
            EXPECT_FLOAT_EQ(playing->boardScroll->getPositionX(), scroll) << "the field cannot be dragged";
            blockedChecked = true;
            if (pointedObject() != pointed) continue;
        }
        tap(pointed->sprite);
        run(1.0);
    }
    ASSERT_NE(ResultLayer::sCurrent, nullptr) << "the tutorial reaches its result";
    EXPECT_TRUE(blockedChecked);
    EXPECT_TRUE(pointPictured);
    EXPECT_TRUE(eyeUsed);
    EXPECT_TRUE(ResultLayer::sWon);
    EXPECT_EQ(ResultLayer::sKind, kStoryResult);
    EXPECT_EQ(ResultLayer::sExtra, 2) << "three stars";
    EXPECT_EQ(NextGameBuffs::sharedBuffs()->mode(), NextGameBuffs::kModeNone);
    EXPECT_EQ(profile().eyeItems, eyeItems) << "the tutorial takes no items";
    run(1.0);
    writePng("tutorial-result");
}

}  // namespace
