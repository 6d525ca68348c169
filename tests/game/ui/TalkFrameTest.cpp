/*
 * Tests TalkFrame, which builds a dim layer, speaker portraits, a box and a label from a TalkInfo.
 * Frame by frame it steps through opening, typing, waiting and closing each line. The tests cover
 * the name filling and font sizing of line texts, typing that stops only between UTF-8 characters,
 * speakers that have no picture, missing sprite frames and a frame that leaves the stage. The
 * fixture loads the UI sheets, starts with no saved profile files and sets the player record that
 * frames read their name and portraits from. show() makes an EndCounter the delegate, so tests can
 * count the reports that a dialogue is over.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/TalkFrameDelegate.h"
#include "game/foundation/TalkInfo.h"
#include "game/foundation/UISheetGroups.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine2d;
using namespace Brivel;
using gameuitest::GameUiStage;
using gameuitest::near;
using gameuitest::Pixel;
using gameuitest::pixelIs;

namespace {

// Counts the frame's reports that its dialogue has ended.
class EndCounter : public TalkFrameDelegate {
public:
    void onTalkFinished() override { ++ends; }
    int ends = 0;
};

// Speaker numbers in the lines count from 1 into speakers; 0 or a number past the list names no
// speaker.
TalkInfo dialogue(std::vector<std::string> speakers, std::vector<std::pair<int, std::string>> lines) {
    TalkInfo talk;
    talk.speakers = std::move(speakers);
    for (auto& [speaker, text] : lines) talk.lines.push_back(TalkLine{speaker, 0, text});
    return talk;
}

// The UI sheets with the box and the portraits, and a profile: "Mia", character 2, big level 3.
// Frames of 0.02 s, so that every third frame is a tick.
class TalkFrameTest : public GameUiStage {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        GameUiStage::SetUp();
        UISheetGroups sheets;
        sheets.loadGroup1();
        sheets.loadGroup3();
        // Profile files are removed before the manager is created, and again in TearDown, so no
        // test starts from a file another test left behind.
        removeProfileFiles();
        PlayerRecordManager::createSharedManager();
        PlayerRecord& record = PlayerRecordManager::sharedManager()->getPlayerRecord();
        record.name = "Mia";
        record.character = 2;
        record.bigLevel = 3;
        // Cleared so the tests that count log lines see only their own.
        logLines.clear();
    }
    void TearDown() override {
        removeProfileFiles();
        GameUiStage::TearDown();
    }

    static void removeProfileFiles() {
        std::error_code error;
        // The error_code overloads let a missing directory or a failed removal pass without
        // throwing.
        for (const auto& entry : std::filesystem::directory_iterator(gameuitest::dataDirectory(), error)) {
            // rfind from position 0 is a prefix test: only names starting with "player." are
            // removed.
            if (entry.path().filename().string().rfind("player.", 0) == 0) std::filesystem::remove(entry.path(), error);
        }
    }

    TalkFrame* show(const TalkInfo& talk, bool dim = false) {
        // The frame keeps the pointer to the talk, so the TalkInfo must outlive the frame; each
        // test keeps it in a local.
        TalkFrame* frame = TalkFrame::create(&talk, dim);
        EXPECT_NE(frame, nullptr);
        frame->delegate = &ends;
        // The frame must be on the running scene for its update to step.
        scene->addChild(frame);
        return frame;
    }
    // The step after each of `count` frames.
    std::vector<int> steps(TalkFrame* frame, int count) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            GameUiStage::frame(kStep);
            seen.push_back(frame->step);
        }
        return seen;
    }
    // Frames until the line waits (or the dialogue is over), at most a few seconds.
    void untilIdle(TalkFrame* frame) {
        // Capped at 300 frames, six seconds at kStep, so a frame that stays busy cannot hang the
        // test.
        for (int i = 0; i < 300 && frame->busy; ++i) GameUiStage::frame(kStep);
    }

    // The artwork scale that the box and portrait scales are checked against.
    static float art() { return gArtworkScale; }

    EndCounter ends;
};

}  // namespace

TEST_F(TalkFrameTest, BuildsTheBoxTheLabelAndThePortraits) {
    TalkInfo talk = dialogue({"assistant", "player", "blank", "nobody"}, {{1, "Hello"}});
    TalkFrame* frame = show(talk, true);

    // Arrival order: dim layer, portraits, box, label.
    CCArray* children = frame->getChildren();
    // Five children because "blank" and "nobody" get no sprite: dim layer, two portraits, box,
    // label.
    ASSERT_EQ(children->count(), 5u);
    EXPECT_EQ(children->objectAtIndex(0), frame->dimLayer);
    EXPECT_EQ(children->objectAtIndex(3), frame->box);
    EXPECT_EQ(children->objectAtIndex(4), frame->label);

    EXPECT_TRUE(near(frame->box->getPosition(), CCPoint(240, 50)));
    EXPECT_FLOAT_EQ(frame->box->getScale(), art());
    EXPECT_STREQ(frame->label->getString(), "talk");
    EXPECT_EQ(frame->label->getColor().r, 0);
    EXPECT_FLOAT_EQ(frame->label->getFontSize(), 34.0f);

    ASSERT_EQ(frame->portraits.size(), 4u);
    CCSprite* assistant = frame->portraits[0];
    CCSprite* player = frame->portraits[1];
    ASSERT_NE(assistant, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(frame->portraits[2], nullptr);  // "blank"
    EXPECT_EQ(frame->portraits[3], nullptr);  // no portrait for the word
    // Portraits sit 70 plus three quarters of the box's scaled height above the bottom.
    const float y = 70 + 0.75f * frame->box->getContentSize().height * art();
    EXPECT_TRUE(near(assistant->getPosition(), CCPoint(90, y)));
    // The assistant stands on the left at x 90, flipped and 1.2 times larger; the player stands on
    // the right at x 390.
    EXPECT_TRUE(assistant->isFlipX());
    EXPECT_FLOAT_EQ(assistant->getScale(), art() * 1.2f);
    EXPECT_TRUE(near(player->getPosition(), CCPoint(390, y)));
    EXPECT_FALSE(player->isFlipX());
    EXPECT_FLOAT_EQ(player->getScale(), art());
    EXPECT_FALSE(assistant->isVisible());
    EXPECT_FALSE(frame->busy);
    // The player's portrait name comes from the record's character, 2 here.
    EXPECT_EQ(frame->portraitFrameName("player"), "big2.png");
}

TEST_F(TalkFrameTest, BossPortraitsComeFromTheDialogueOrTheBigLevelsTheme) {
    TalkInfo level = dialogue({"boss"}, {{1, "Grr"}});
    EXPECT_EQ(TalkFrame::create(&level, false)->portraitFrameName("boss"), "big6.png");  // big level 3
    TalkInfo boss = level;
    boss.bossTalk = true;
    boss.bossNumber = 5;
    // A boss talk takes its portrait number from the dialogue instead of from the big level.
    EXPECT_EQ(TalkFrame::create(&boss, false)->portraitFrameName("boss"), "big5.png");
    TalkFrame* frame = TalkFrame::create(&level, false);
    EXPECT_EQ(frame->portraitFrameName("assistant"), "assistant1.png");
    // "blank" comes back as written, and an unknown speaker gets an empty name, which leaves no
    // portrait.
    EXPECT_EQ(frame->portraitFrameName("blank"), "blank");
    EXPECT_EQ(frame->portraitFrameName("someone"), "");
}

TEST_F(TalkFrameTest, ALineOpensTypesAndWaitsStepByStep) {
    TalkInfo talk = dialogue({"assistant"}, {{1, "Hello"}});
    TalkFrame* frame = show(talk);
    frame->showNextLine();
    EXPECT_TRUE(frame->busy);
    // The first step has not run yet, so box and label are still hidden.
    EXPECT_FALSE(frame->box->isVisible());
    EXPECT_FALSE(frame->label->isVisible());

    // Ticks move steps 1, 3, 7 and 8 on; typing ends in step 6 and the same frame's tick takes
    // the step to 8; step 9 stops the update.
    EXPECT_EQ(steps(frame, 13), (std::vector<int>{1, 1, 2, 3, 3, 4, 5, 6, 8, 8, 8, 9, 10}));
    EXPECT_FALSE(frame->busy);
    EXPECT_STREQ(frame->label->getString(), "Hello");
    EXPECT_TRUE(frame->label->isVisible());
    EXPECT_TRUE(frame->box->isVisible());
    EXPECT_FLOAT_EQ(frame->box->getScaleY(), art());
    EXPECT_EQ(frame->box->getOpacity(), 255);
    CCSprite* portrait = frame->portraits[0];
    EXPECT_EQ(frame->currentPortrait, portrait);
    EXPECT_TRUE(portrait->isVisible());
    // Faded in to 229 over eight frames; the frame that stops the update counts as step 10
    // and takes one frame's fade off again.
    EXPECT_NEAR(portrait->getOpacity(), 204, 1);
    EXPECT_EQ(steps(frame, 3), (std::vector<int>{10, 10, 10}));  // waiting
    EXPECT_NEAR(portrait->getOpacity(), 204, 1);
}

TEST_F(TalkFrameTest, TheBoxSquashesAndStretchesAsTheLineOpens) {
    TalkInfo talk = dialogue({"assistant"}, {{1, "Hi"}});
    TalkFrame* frame = show(talk);
    frame->showNextLine();
    GameUiStage::frame(kStep);  // step 0
    EXPECT_TRUE(frame->box->isVisible());
    // At step 0 the box is half as wide as its full size, almost flat, and half opaque.
    EXPECT_FLOAT_EQ(frame->box->getScaleX(), art() * 0.5f);
    EXPECT_FLOAT_EQ(frame->box->getScaleY(), art() * 0.01f);
    EXPECT_EQ(frame->box->getOpacity(), 125);
    steps(frame, 3);  // step 2 runs on the third
    EXPECT_FLOAT_EQ(frame->box->getScaleX(), art());
    EXPECT_FLOAT_EQ(frame->box->getScaleY(), art() * 0.1f);
    EXPECT_EQ(frame->box->getOpacity(), 200);
    EXPECT_TRUE(frame->portraits[0]->isVisible());
    EXPECT_EQ(frame->portraits[0]->getOpacity(), 25);  // fading in: 0.02 s x 1275
}

TEST_F(TalkFrameTest, TapsCloseTheLineOpenTheNextAndEndTheDialogueOnce) {
    TalkInfo talk = dialogue({"assistant", "player"}, {{1, "Hello"}, {2, "Hi %s"}});
    TalkFrame* frame = show(talk);
    frame->showNextLine();
    steps(frame, 8);
    frame->showNextLine();  // during the typing: ignored
    EXPECT_EQ(frame->lineIndex, 0);
    untilIdle(frame);

    frame->showNextLine();  // closes the first line
    EXPECT_TRUE(frame->busy);
    // Closing starts from step 10.
    EXPECT_EQ(frame->step, 10);
    EXPECT_FALSE(frame->box->isVisible());
    EXPECT_FALSE(frame->label->isVisible());
    // The closing steps run from 11 to 16; step 0 is the next line starting over.
    EXPECT_EQ(steps(frame, 10), (std::vector<int>{11, 11, 12, 13, 13, 14, 15, 15, 16, 0}));
    EXPECT_EQ(frame->lineIndex, 1);
    // The second line's name directive is already filled in as it starts.
    EXPECT_EQ(frame->text, "Hi Mia");
    EXPECT_TRUE(frame->busy);
    EXPECT_EQ(frame->currentPortrait, frame->portraits[1]);
    EXPECT_FALSE(frame->portraits[0]->isVisible());
    untilIdle(frame);
    EXPECT_STREQ(frame->label->getString(), "Hi Mia");

    frame->showNextLine();
    EXPECT_EQ(ends.ends, 0);  // only after the closing steps
    untilIdle(frame);
    EXPECT_EQ(ends.ends, 1);
    EXPECT_FALSE(frame->box->isVisible());
    // A tap after the end changes nothing and gives no second report.
    frame->showNextLine();
    steps(frame, 10);
    EXPECT_EQ(ends.ends, 1);
}

TEST_F(TalkFrameTest, LongTextsAreSetSmallerByTheirLengthBeforeTheName) {
    const struct {
        std::string text;
        float size;
    } cases[] = {
        {std::string(120, 'a'), 34},
        {std::string(121, 'a'), 32},
        {std::string(118, 'a') + "%s", 34},  // 120 bytes, longer once the name is in
    };
    // Up to 120 bytes keep size 34 and 121 drop to 32; the length is taken before the name goes
    // in.
    for (const auto& c : cases) {
        TalkInfo talk = dialogue({"assistant"}, {{1, c.text}});
        TalkFrame* frame = show(talk);
        frame->showNextLine();
        // The streamed size names the failing case.
        EXPECT_FLOAT_EQ(frame->label->getFontSize(), c.size) << c.text.size();
        frame->removeFromParent();
    }
}

// A talk file's line "1 0 Hello" keeps the blank after its numbers; the frame shows the text
// without it, so the first line starts where the wrapped ones do.
TEST_F(TalkFrameTest, TheBlankAfterALinesNumbersIsNotShown) {
    // Only the first line starts with a blank; the second has none to strip.
    TalkInfo talk = dialogue({"assistant"}, {{1, " Hello %s"}, {1, "Bye"}});
    TalkFrame* frame = show(talk);
    frame->showNextLine();
    untilIdle(frame);
    EXPECT_EQ(frame->text, "Hello Mia");
    EXPECT_STREQ(frame->label->getString(), "Hello Mia");
    frame->showNextLine();
    untilIdle(frame);
    EXPECT_STREQ(frame->label->getString(), "Bye");
}

TEST_F(TalkFrameTest, OnlyTheNameDirectiveOfALineIsFilledIn) {
    // Texts come from data files: any other directive shows as written.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Hi %s!", "Hi Mia!"},
        {"%s %n %x %s", "Mia %n %x %s"},
        {"%s: 100%%", "Mia: 100%"},
        {"100%% %d sure", "100%% %d sure"},  // without the name nothing is formatted
    };
    // The name fills only the first %s, and %% turns into % only in a text that has that
    // directive.
    for (const auto& c : cases) {
        TalkInfo talk = dialogue({"assistant"}, {{1, c.text}});
        TalkFrame* frame = show(talk);
        frame->showNextLine();
        EXPECT_EQ(frame->text, c.shown) << c.text;
        untilIdle(frame);
        EXPECT_STREQ(frame->label->getString(), c.shown) << c.text;
        frame->removeFromParent();
    }
}

TEST_F(TalkFrameTest, TypingNeverStopsInsideACharacter) {
    // Three-byte characters: the first tick shows those covering bytes 0 to 9.
    const std::string text = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82"
                             "\xB9\xE3\x83\x88";  // eight characters, 24 bytes
    TalkInfo talk = dialogue({"assistant"}, {{1, text}});
    TalkFrame* frame = show(talk);
    frame->showNextLine();
    // Set directly after showNextLine, so typing starts from a known text and byte position.
    frame->text = text;
    frame->typedBytes = 1;
    std::vector<std::size_t> shown;
    bool whole = false;
    while (!whole) {
        whole = frame->typeNextChars();
        // Each call shows the prefix up to a whole character and returns true once all of it is
        // shown: 12, then 18, then 24 bytes.
        shown.push_back(std::string(frame->label->getString()).size());
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{12, 18, 24}));

    frame->text = "";
    frame->typedBytes = 1;
    EXPECT_TRUE(frame->typeNextChars());  // an empty text is whole at once
    EXPECT_STREQ(frame->label->getString(), "");
}

TEST_F(TalkFrameTest, PrefixLengthsEndOnCharacterBoundaries) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // 1, 2, 3 and 4 bytes
    const struct {
        int n;
        int length;
    } cases[] = {{-1, 0}, {0, 1}, {1, 3}, {2, 3}, {3, 6}, {5, 6}, {6, 10}, {9, 10}, {10, 10}, {50, 10}};
    // The result is the byte length up to the end of the character that holds byte n, with the
    // text's length as the most: n = 3 falls in the three-byte character at bytes 3 to 5 and gives
    // 6, and n = 50 gives 10; a negative n gives 0.
    for (const auto& c : cases) EXPECT_EQ(TalkFrame::utf8PrefixLength(c.n, text), c.length) << c.n;
    // A sequence cut off by the end of the text stops there.
    EXPECT_EQ(TalkFrame::utf8PrefixLength(1, "a\xE2\x82"), 3);
}

TEST_F(TalkFrameTest, SpeakersBeyondTheListShowNoPortrait) {
    TalkInfo talk = dialogue({"assistant"}, {{1, "One"}, {3, "Three"}, {0, "None"}});
    TalkFrame* frame = show(talk);
    frame->showNextLine();
    untilIdle(frame);
    // Speaker 3 is past a one-name list, so the second line shows no portrait and the first one is
    // hidden.
    frame->showNextLine();
    untilIdle(frame);
    EXPECT_EQ(frame->lineIndex, 1);
    EXPECT_EQ(frame->currentPortrait, nullptr);
    EXPECT_FALSE(frame->portraits[0]->isVisible());
    frame->showNextLine();
    untilIdle(frame);
    // Speaker 0 gives no portrait either.
    EXPECT_EQ(frame->lineIndex, 2);
    EXPECT_EQ(frame->currentPortrait, nullptr);
}

TEST_F(TalkFrameTest, ADialogueWithoutLinesKeepsItsFirstLook) {
    TalkInfo talk = dialogue({"assistant"}, {});
    TalkFrame* frame = show(talk);
    frame->showNextLine();
    steps(frame, 5);
    // With no lines the frame does not go busy and never reports an end.
    EXPECT_FALSE(frame->busy);
    EXPECT_EQ(ends.ends, 0);
    EXPECT_TRUE(frame->box->isVisible());
    EXPECT_STREQ(frame->label->getString(), "talk");
}

TEST_F(TalkFrameTest, LeavingTheStageStopsTheFrameAndItsChildren) {
    TalkInfo talk = dialogue({"assistant"}, {{1, "Hello"}});
    TalkFrame* frame = show(talk);
    frame->retain();
    frame->showNextLine();
    steps(frame, 4);
    frame->removeFromParentAndCleanup(false);  // as a hiding owner might
    // Cleaning up is left off, but the frame and its children stop running off the stage all the
    // same.
    EXPECT_FALSE(frame->isRunning());
    EXPECT_FALSE(frame->box->isRunning());
    EXPECT_FALSE(frame->label->isRunning());
    const int step = frame->step;
    steps(frame, 5);
    EXPECT_EQ(frame->step, step);  // its update waits off the stage
    frame->release();
}

TEST_F(TalkFrameTest, MissingPicturesLeaveAFrameWithoutThemAndSaySo) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeAllSpriteFrames();
    TalkInfo talk = dialogue({"assistant"}, {{1, "Hello"}});
    TalkFrame* frame = show(talk);
    // The portrait is left out, and the box and the portrait are each logged as missing.
    EXPECT_EQ(frame->portraits[0], nullptr);
    EXPECT_EQ(logLines.size(), 2u);  // the box and the portrait
    frame->showNextLine();
    untilIdle(frame);
    // The line is still typed and shown without the pictures.
    EXPECT_STREQ(frame->label->getString(), "Hello");
}

TEST_F(TalkFrameTest, ReadsBackADimmedLine) {
    // A white layer under the frame, so that the colours read back below are known.
    scene->addChild(CCLayerColor::create(CCColor4B{255, 255, 255, 255}, 480, 320));
    TalkInfo talk = dialogue({"assistant"}, {{1, "Hello"}});
    TalkFrame* frame = show(talk, true);
    frame->showNextLine();
    untilIdle(frame);
    // White under the dim layer; the cream box left of its text.
    EXPECT_TRUE(pixelIs(5, 5, Pixel{55, 55, 55, 255}, 2));
    // A point on the box to the left of its text.
    const Pixel box = testsupport::GLTestContext::shared().readPixel(62, 50);
    EXPECT_GE(box[0], 240);
    EXPECT_GE(box[1], 225);
    EXPECT_GE(box[2], 195);
    // Blue below green keeps the colour cream rather than white.
    EXPECT_LT(box[2], box[1]);
}
