// Words inside their frames, on the game's own content: the big-level select's progress question
// with its buttons, the round's target board with the longest names its objects carry, the slot
// machine's counters and prize line, the skill page's rows and the owl's wrapped talk. Each
// label's box must lie inside the picture it is written on.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMenu.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCTexture2D.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/ui/BVScrollLabelTTF.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/screens/ReturningPlayer.h"
#include "tests/game/screens/StoryRoadStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine2d;
using Brivel::GameWorld;
using Brivel::kRoundPlaying;
using roadtest::localized;

namespace {

// The skill row's pieces, by widget tag.
constexpr int kSkillTextTag = 1002;
constexpr int kSkillIconTag = 1003;
constexpr int kSkillStarsTag = 1004;

class WordsInFramesTest : public roadtest::StoryRoadStage {
protected:
    // The options are fixed in the constructor, so every test of this fixture starts with the same
    // two online switches.
    WordsInFramesTest() { options = {"--online-MissionShowPercent=0", "--online-Gambling=1"}; }

    // Fails the test, naming the label, when its box does not lie inside the frame's.
    void expectInside(const CCNode* label, const CCNode* frame, const std::string& what) const {
        // These ASSERTs return only from this helper, not from the calling test, so the caller's
        // later checks still run after a null label or frame.
        ASSERT_NE(label, nullptr) << what;
        ASSERT_NE(frame, nullptr) << what;
        // Both rectangles come from the same boxOf, so the label and its frame are compared in one
        // coordinate space.
        const CCRect box = boxOf(label);
        const CCRect room = boxOf(frame);
        EXPECT_TRUE(boxInside(box, room)) << what << ": the text spans x " << box.getMinX() << "-" << box.getMaxX()
                                          << ", y " << box.getMinY() << "-" << box.getMaxY() << "; its frame x "
                                          << room.getMinX() << "-" << room.getMaxX() << ", y " << room.getMinY()
                                          << "-" << room.getMaxY();
    }

    // The picture a button's caption is drawn on: the shown sprite beside the caption.
    static CCNode* pictureBeside(CCNode* caption) {
        // A parentless caption leaves the loop with nothing to scan, and the fallback below then
        // returns null, which expectInside rejects.
        CCArray* siblings = caption->getParent() ? caption->getParent()->getChildren() : nullptr;
        for (unsigned int i = 0; siblings && i < siblings->count(); ++i) {
            auto* sprite = dynamic_cast<CCSprite*>(siblings->objectAtIndex(i));
            // The first match in child order wins; the caption itself, any label (a CCLabelTTF is
            // itself a sprite) and hidden sprites are passed over.
            if (sprite && sprite != caption && dynamic_cast<CCLabelTTF*>(sprite) == nullptr && sprite->isVisible()) {
                return sprite;
            }
        }
        // With no visible picture beside it, the caption is measured against its parent node
        // instead.
        return caption->getParent();
    }

    // The map's jump button, then the round's ready board tapped away: the world once it plays.
    GameWorld* playRoundFromMap() {
        tap(map()->jumpButton->getValidNode());
        // Each step of the wait clears whatever stands between the tap and play: the map's talk
        // box, the loading layer's tap prompt and the world's own talk frame.
        const bool playing = runUntil(
            [&] {
                if (map() != nullptr && map()->talkFrame != nullptr && map()->talkFrame->isVisible()) {
                    tap(map()->talkFrame->box);
                }
                GameWorld* world = GameWorld::currentWorld();
                // Until a world exists and runs, only the map's talk box can be dismissed and the
                // wait goes on.
                if (world == nullptr || !world->isRunning()) return false;
                if (world->loadingLayer != nullptr && world->loadingLayer->isAcceptingTaps()) tapAnywhere();
                if (world->talkFrame != nullptr && isShown(world->talkFrame)) tapAnywhere();
                return world->roundState == kRoundPlaying;
            },
            60.0);
        // After a 60-second timeout this is null; on success the world is fetched again rather
        // than kept from inside the lambda.
        return playing ? GameWorld::currentWorld() : nullptr;
    }
};

TEST_F(WordsInFramesTest, TheProgressQuestionKeepsItsWordsInsideThePromptAndItsButtons) {
    giveRole();
    // A recorded progress on the second big level, with the level index past its start, is what
    // makes the card's tap raise the saved-progress prompt asserted below.
    profile().bigLevelProgress = {2, 1};
    profile().bigLevel = 2;
    profile().levelIndex = 5;
    openBigLevelSelect();
    tapCentreCard();
    run(0.5);
    Brivel::AlertViewUI* prompt = topPrompt();
    ASSERT_NE(prompt, nullptr);
    ASSERT_EQ(prompt->tag, Brivel::kPromptTagSavedProgress);
    // The prompt's first child is taken as its background frame, which bounds both the message and
    // the captions.
    CCNode* frame = dynamic_cast<CCNode*>(prompt->getChildren()->objectAtIndex(0));
    expectInside(prompt->messageLabel, frame, "the message");
    // The keys are looked up as they stand, the double space included, so they must match the
    // localization table exactly.
    for (const char* key : {"Load  & Continue", "New Story", "Notice"}) {
        CCNode* label = findText(localized(key));
        ASSERT_NE(label, nullptr) << key;
        expectInside(label, frame, key);
        // "Notice" is the title and sits on no button, so only the captions are also checked
        // against the picture beside them.
        if (std::string(key) != "Notice") expectInside(label, pictureBeside(label), std::string(key) + " on its button");
    }
    writePng("words-progress-prompt");
}

TEST_F(WordsInFramesTest, TheTargetBoardKeepsEachNameInItsSlotEvenTheLongestOnes) {
    giveRole();
    openBigLevelSelect();
    tapCentreCard();
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 3.0));
    GameWorld* world = playRoundFromMap();
    ASSERT_NE(world, nullptr);
    auto* hud = world->hud;
    ASSERT_NE(hud, nullptr);

    // The three longest names among the objects on the strip, asked for as the world asks.
    std::vector<std::string> tags;
    // Each distinct first tag of every placed object is gathered once; duplicates across objects
    // are dropped by the find.
    for (const Brivel::PlacedObject* object : world->placedObjects) {
        for (const std::string& tag : object->record->firstTags) {
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
        }
    }
    ASSERT_GE(tags.size(), 3u);
    // Sorting longest first makes the first three entries the longest names; names of equal length
    // come out in no fixed order.
    std::sort(tags.begin(), tags.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    struct Board {
        const char* what;
        int count;
    };
    // A count of 1 and a count of 12 give the count label different widths, so the names are
    // checked under both layouts.
    for (const Board& board : {Board{"one of each", 1}, Board{"several of each", 12}}) {
        SCOPED_TRACE(board.what);
        for (int slot = 0; slot < 3; ++slot) world->setTargetSlot(slot, tags[static_cast<std::size_t>(slot)], board.count);
        // The board is redrawn from the three slots just set, and the single frame after it lets
        // the new layout take effect before measuring.
        world->refreshBoardHud(false, 0);
        frames(1);
        const CCRect band = boxOf(hud->getTopBar());
        for (int slot = 0; slot < 3; ++slot) {
            const std::string what = "slot " + std::to_string(slot);
            // Each slot's block is the HUD child whose tag is the slot index, 0 to 2.
            CCNode* block = hud->getChildByTag(slot);
            Brivel::LabelTTF16Bit* name = hud->getNameLabel(slot);
            ASSERT_TRUE(isShown(name)) << what;
            expectInside(hud->getCountLabel(slot), block, what + "'s count");
            // The name runs from its block to the next slot's block, or to the clock's plate.
            const CCRect nameBox = boxOf(name);
            // Slots 0 and 1 are bounded on the right by the next block; slot 2 is bounded by the
            // clock's plate.
            CCNode* next = slot < 2 ? hud->getChildByTag(slot + 1) : hud->getTimePlate();
            ASSERT_NE(next, nullptr) << what;
            // The name may start up to 2 points inside its own block's right edge.
            EXPECT_GE(nameBox.getMinX(), boxOf(block).getMaxX() - 2) << what;
            EXPECT_LE(nameBox.getMaxX(), boxOf(next).getMinX()) << what << " runs into what follows it";
            EXPECT_TRUE(boxInside(nameBox, band)) << what << " stays in the board's band";
            for (int other = 0; other < 3; ++other) {
                if (other == slot) continue;
                EXPECT_FALSE(boxesOverlap(nameBox, boxOf(hud->getChildByTag(other)))) << what << " over slot " << other;
                // A hidden neighbour name is not measured, since an invisible label cannot collide
                // on screen.
                if (hud->getNameLabel(other)->isVisible()) {
                    EXPECT_FALSE(boxesOverlap(nameBox, boxOf(hud->getNameLabel(other)))) << what << " over slot " << other;
                }
            }
        }
        writePng(std::string("words-target-board-") + (board.count == 1 ? "one" : "several"));
    }
}

// The owl's first line in the first round wraps in the talk box: the wrapped line starts where
// the first one does, read from the drawn frame (the text is dark on the light box).
TEST_F(WordsInFramesTest, TheOwlsWrappedTalkStartsEachLineAtTheSameEdge) {
    giveRole();
    profile().levelIndex = 0;  // the guided first waypoint
    Brivel::showLevelMap();
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 3.0));
    tap(map()->jumpButton->getValidNode());
    Brivel::TalkFrame* talk = nullptr;
    ASSERT_TRUE(runUntil(
        [&] {
            if (map() != nullptr && map()->talkFrame != nullptr && map()->talkFrame->isVisible()) {
                tap(map()->talkFrame->box);
            }
            GameWorld* world = GameWorld::currentWorld();
            if (world == nullptr || !world->isRunning()) return false;
            // Here the loading layer is tapped at the screen's centre, and the world's talk frame
            // is left up, since it is the subject.
            if (world->loadingLayer != nullptr && world->loadingLayer->isAcceptingTaps()) tap(centre());
            talk = world->talkFrame;
            // The wait ends once the label is shown and the frame is no longer busy, so the text
            // has finished appearing before it is scanned.
            return talk != nullptr && isShown(talk->label) && !talk->busy;
        },
        60.0));
    writePng("words-talk-lines");

    // Each run of pixel rows holding text is a line; its leftmost dark pixel is where it starts.
    const CCRect box = boxOf(talk->label);
    std::vector<float> starts;
    bool inLine = false;
    // Rows are sampled every half point from the box's top down to its bottom.
    for (float y = box.getMaxY(); y >= box.getMinY(); y -= 0.5f) {
        float left = -1;
        // The scan of a row stops at its first dark pixel, so left holds that row's leftmost text.
        for (float x = box.getMinX(); x <= box.getMaxX() && left < 0; x += 0.5f) {
            const std::array<std::uint8_t, 4> pixel = pixelAt(CCPoint(x, y));
            // A pixel counts as dark when its red, green and blue sum below 200; for example 60,
            // 60, 60 sums to 180 and counts, while 100, 100, 100 sums to 300 and does not.
            if (pixel[0] + pixel[1] + pixel[2] < 200) left = x;
        }
        // A dark row after a blank one opens a new line; within a line the smallest left over all
        // its rows is kept, because letters begin at different x on different rows.
        if (left >= 0 && !inLine) starts.push_back(left);
        if (left >= 0 && inLine) starts.back() = std::min(starts.back(), left);
        inLine = left >= 0;
    }
    ASSERT_GE(starts.size(), 2u) << "\"" << talk->text << "\" wraps in the box";
    // The first two lines must start within 1.5 points of each other.
    EXPECT_NEAR(starts[0], starts[1], 1.5f) << "\"" << talk->text << "\"";
}

TEST_F(WordsInFramesTest, TheSlotMachinesCountersAndPrizeLineStayOnTheirPlates) {
    giveRole();
    profile().level = 2;
    profile().coins = 1000;
    profile().spins = 1;
    profile().gamblingGuideShown = true;
    // A lost story round's result, and its gambling button tapped.
    CCDirector::sharedDirector()->replaceScene(Brivel::ResultLayer::scene(Brivel::kStoryResult, false, 0, 5, 0));
    run(2.0);
    Brivel::ResultLayer* result = Brivel::ResultLayer::sCurrent;
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->gamblingButtonMenu(), nullptr);
    // The result screen's gambling button is the first item of its menu.
    tap(dynamic_cast<CCNode*>(result->gamblingButtonMenu()->getChildren()->objectAtIndex(0)));
    run(0.3);
    auto* machine = dynamic_cast<Brivel::GamBingLayer*>(
        findNode([](CCNode* node) { return dynamic_cast<Brivel::GamBingLayer*>(node) != nullptr; }));
    ASSERT_NE(machine, nullptr);

    const auto expectCounters = [&](const std::string& when) {
        expectInside(machine->getCoinsLabel(), machine->getCoinsPlate(), "the coins " + when);
        expectInside(machine->getSpinsLabel(), machine->getSpinsPlate(), "the spins " + when);
        // The price has no before-and-after wording, because its value is not what changes between
        // the two calls.
        expectInside(machine->getCostLabel(), machine->getPriceTag(), "the price");
        const CCNode* plates[] = {machine->getCoinsPlate(), machine->getPriceTag(), machine->getSpinsPlate()};
        // Only neighbouring plates are compared: coins against price, and price against spins.
        for (std::size_t i = 0; i + 1 < 3; ++i) EXPECT_FALSE(boxesOverlap(boxOf(plates[i]), boxOf(plates[i + 1])));
    };
    expectCounters("at the start");
    for (const char* key : {"Convert", "Start"}) {
        CCNode* caption = findText(localized(key));
        ASSERT_NE(caption, nullptr) << key;
        // Each caption is checked against its parent node, which is taken to be the button it sits
        // on.
        expectInside(caption, caption->getParent(), key);
    }

    // A win from the table (the eleventh spin and later always draw from it): the prize's words
    // in their strip, still while they fit, going round with a gap when they do not.
    setSpinCount(20);
    // std::rand gets a fixed seed so a machine that draws from it lands the same way each run.
    std::srand(9);
    tap(machine->getStartButton());
    // The machine gets up to 30 seconds to stop spinning before the prize is read.
    ASSERT_TRUE(runUntil([machine] { return !machine->isSpinning(); }, 30.0));
    BVScrollLabelTTF* prize = machine->getPrizeLabel();
    ASSERT_NE(prize, nullptr);
    // An empty prize string means the spin won nothing, so there is no prize line to measure.
    ASSERT_FALSE(std::string(prize->getString()).empty()) << "the spin won";
    // The prize is checked three times, 0.7 seconds apart, so a scrolling text is caught at
    // several offsets.
    for (int moment = 0; moment < 3; ++moment) {
        expectInside(prize, machine->getPrizeStrip(), "the prize " + std::to_string(moment));
        run(0.7);
    }
    if (machine->isPrizeScrolling()) {
        // The texture is compared with the visible window of the texture rect; a wider texture is
        // what leaves the gap between the text's end and its start.
        EXPECT_GT(prize->getTexture()->getContentSize().width, prize->getTextureRect().size.width)
            << "a scrolling text is laid out wider than its window, so its end never meets its start";
    } else {
        EXPECT_FLOAT_EQ(prize->getTextureRect().origin.x, 0.0f) << "a text that fits stands still";
    }
    // Pictured once the award has played, with the text at its start.
    runUntil(
        [&] {
            const bool award = machine->getAwardArmature() != nullptr && machine->getAwardArmature()->isVisible();
            // An offset under 8 counts as the text being near its start.
            return !award && prize->getTextureRect().origin.x < 8;
        },
        20.0);
    writePng("words-slot-machine");

    // Big counts are narrowed onto their plates.
    profile().coins = 1234567;
    profile().spins = 120;
    // The counters are re-read from the profile, so the plates are measured with seven-digit coins
    // and three-digit spins.
    machine->refreshCounts();
    expectCounters("when large");
}

TEST_F(WordsInFramesTest, EverySkillRowKeepsItsNameAboveItsStarsAndItsTextsInsideTheRowClearOfTheIcon) {
    screenstest::makeReturningPlayer(&profile());
    // The change notice lets screens listening to the record pick up the returning player before
    // the start screen is tapped.
    profile().notifyDelegates(Brivel::kRecordCharacterChanged);
    frames(1);
    // The character on the start screen opens the player panel; its skill tab shows the rows.
    tapMenuHero();
    run(0.5);
    const CCRect tab = Brivel::kSkillTabRect();
    // The skill tab is opened by tapping the centre of its fixed rectangle.
    tap(CCPoint(tab.getMidX(), tab.getMidY()));
    run(0.5);
    Brivel::PlayerEditUI* panel = Brivel::PlayerEditUI::sharedPlayerEditUI();
    ASSERT_EQ(panel->shownPage(), Brivel::PlayerEditUI::kSkillPage);
    // Exactly one row must exist for each skill type.
    ASSERT_EQ(panel->skillRows.size(), static_cast<std::size_t>(Brivel::PlayerEditUI::kSkillCount));
    for (std::size_t type = 0; type < panel->skillRows.size(); ++type) {
        extension::UIWidget* row = panel->skillRows[type];
        const std::string what = "skill row " + std::to_string(type);
        CCNode* board = row->getValidNode();
        CCArray* children = row->getChildren();
        std::vector<CCNode*> stars;
        // The stars are the children of the row's star strip; a row without that strip has no
        // stars to avoid.
        if (extension::UIWidget* strip = row->getChildByTag(kSkillStarsTag)) {
            for (unsigned int i = 0; strip->getChildren() && i < strip->getChildren()->count(); ++i) {
                stars.push_back(dynamic_cast<extension::UIWidget*>(strip->getChildren()->objectAtIndex(i))->getValidNode());
            }
        }
        int labels = 0;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            // Labels are reached through their node containers; children that are not containers,
            // or hold no label, are skipped.
            auto* holder = dynamic_cast<extension::UINodeContainer*>(children->objectAtIndex(i));
            auto* label = holder ? dynamic_cast<CCLabelTTF*>(holder->getNode()) : nullptr;
            // Empty labels are neither checked nor counted.
            if (label == nullptr || std::string(label->getString()).empty()) continue;
            ++labels;
            expectInside(label, board, what + " \"" + label->getString() + "\"");
            if (extension::UIWidget* icon = row->getChildByTag(kSkillIconTag)) {
                EXPECT_FALSE(boxesOverlap(boxOf(label), boxOf(icon->getValidNode())))
                    << what << ": \"" << label->getString() << "\" over the icon";
            }
            // The text label is exempt from the star check; only the name must stay clear of the
            // stars.
            if (holder->getWidgetTag() == kSkillTextTag) continue;
            for (CCNode* star : stars) {
                EXPECT_FALSE(boxesOverlap(boxOf(label), boxOf(star)))
                    << what << ": the name (y " << boxOf(label).getMinY() << "-" << boxOf(label).getMaxY()
                    << ") over a star (y " << boxOf(star).getMinY() << "-" << boxOf(star).getMaxY() << ")";
            }
        }
        // Each row must have exactly two non-empty labels: its name and its text.
        EXPECT_EQ(labels, 2) << what << ": its name and its text";
    }
    writePng("words-skill-rows");
}

}  // namespace
