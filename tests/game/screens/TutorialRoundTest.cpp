// The tutorial round on the whole game, reached from big-level select's tutorial question and
// played by tapping what the hand points at: taps elsewhere and drags are ignored, and the end
// opens the result with full marks.

#include "engine/base/CCArray.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/guide/GuidePlayWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/screens/LevelBarOnTheSheet.h"
#include "tests/game/screens/ShownPieces.h"
#include "tests/game/screens/StoryRoadStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::CCRect;
using roadtest::localized;

namespace {

class TutorialRoundTest : public screenstest::LevelBarOnTheSheet<roadtest::StoryRoadStage>,
                          public ::testing::WithParamInterface<const char*> {
protected:
    TutorialRoundTest() { options.insert(options.end(), {"--device", GetParam()}); }
    // The gallery's picture names on the phone, the device's name after them on the others.
    std::string pictureName(const std::string& name) const {
        return std::string(GetParam()) == "phone" ? name : name + "-" + GetParam();
    }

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
    // Whether the current step shows the clock.
    static bool pointsAtTheClock() {
        GuideStepGroup* group = GuideStepManager::sharedGuideStepManager()->findCurrentStep();
        if (!group) return false;
        for (const GuideStep& step : group->steps) {
            if (step.kind == kHudElementStep && step.target == "timeLabel") return true;
        }
        return false;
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
    // The hand, through its bob, stands whole in the window and off the clock: its plate,
    // its time and the pause button beside it.
    void expectTheHandClearOfTheClock(const GuidePlayWorld* round, const std::string& what) {
        const CCRect window(0, 0, designSize().width, designSize().height);
        const GameFrame* hud = round->hud;
        ASSERT_NE(hud, nullptr);
        engine2d::CCArray* pause = hud->getPauseMenu()->getChildren();
        const std::pair<const char*, engine2d::CCNode*> clock[] = {
            {"the clock's plate", hud->getTimePlate()},
            {"the time", hud->getTimeLabel()},
            {"the pause button", pause != nullptr ? static_cast<engine2d::CCNode*>(pause->objectAtIndex(0)) : nullptr}};
        for (int moment = 0; moment < 3; ++moment) {
            const CCRect hand = boxOf(round->getHand());
            EXPECT_TRUE(boxInside(hand, window, 1)) << what << ": the hand at " << screenstest::describeBox(hand);
            for (const auto& [name, node] : clock) {
                ASSERT_NE(node, nullptr) << name;
                EXPECT_FALSE(boxesOverlap(hand, boxOf(node)))
                    << what << ": the hand at " << screenstest::describeBox(hand) << " over " << name << " at "
                    << screenstest::describeBox(boxOf(node));
            }
            frames(9);  // a quarter of the bob
        }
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
        writePng(pictureName("tutorial-opening"));  // the board the tutorial opens on
        tapAnywhere();
        runUntil([round] { return round->roundState == kRoundPlaying || talking(round); }, 15.0);
        return round;
    }
};

TEST_P(TutorialRoundTest, PlaysThroughItsStepsByTappingWhatTheHandPointsAtToItsResult) {
    GuidePlayWorld* round = startFromBigLevelSelect();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->playMode, kGuidedMode);
    EXPECT_TRUE(GuideStepManager::sharedGuideStepManager()->isGuideActive());
    EXPECT_GE(round->timeLeft, 2990.0f) << "the clock starts at 50:00";
    EXPECT_EQ(NextGameBuffs::sharedBuffs()->mode(), NextGameBuffs::kModeGuided);
    const int eyeItems = profile().eyeItems;

    bool blockedChecked = false;
    bool pointPictured = false;
    bool clockPictured = false;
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
            const bool clockStep = pointsAtTheClock();
            if (clockStep && !clockPictured) {
                writePng(pictureName("tutorial-pointing-at-the-clock"));
                clockPictured = true;
            }
            expectTheHandClearOfTheClock(playing, clockStep ? "the clock's step" : "the eye's step");
            if (eye->isEnabled()) {
                eyeUsed = true;
                tap(eye);
            }
            run(0.5);
            continue;
        }
        if (!pointPictured) {
            run(0.5);
            writePng(pictureName("tutorial-pointing-at-step"));
            pointPictured = true;
        }
        expectTheHandClearOfTheClock(playing, "an object's step");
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
    EXPECT_TRUE(clockPictured);
    EXPECT_TRUE(eyeUsed);
    EXPECT_TRUE(ResultLayer::sWon);
    EXPECT_EQ(ResultLayer::sKind, kStoryResult);
    EXPECT_EQ(ResultLayer::sExtra, 2) << "three stars";
    EXPECT_EQ(NextGameBuffs::sharedBuffs()->mode(), NextGameBuffs::kModeNone);
    EXPECT_EQ(profile().eyeItems, eyeItems) << "the tutorial takes no items";
    ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent->areTouchesArmed(); }, 5.0)) << "the stars played";
    run(0.5);
    writePng(pictureName("tutorial-result"));
    expectTheLevelBarOnTheSheet("WinPanel");
}

INSTANTIATE_TEST_SUITE_P(Devices, TutorialRoundTest, ::testing::Values("phone", "phone4", "tablet"),
                         [](const ::testing::TestParamInfo<const char*>& device) { return std::string(device.param); });

}  // namespace
