/*
 * Tests TalkLibrary, the shared store that reads the talk files from the resource archive into
 * maps of TalkInfo and lists of step groups. It answers key lookups and random picks from them.
 * Each test builds the library through createSharedLibrary while a TalkArchive is alive, since the
 * files are read then. Later tests call the readers straight on cut or junk text and count their
 * warnings through ScopedLogCapture.
 */
#include "game/foundation/TalkLibrary.h"
#include "tests/game/foundation/TalkFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace Brivel;
using namespace foundationtest;

namespace {

// A null talk gives an empty list, so a missing dialogue compares unequal to any expected texts
// instead of being dereferenced.
std::vector<std::string> texts(const TalkInfo* talk) {
    std::vector<std::string> out;
    if (talk != nullptr) {
        for (const TalkLine& line : talk->lines) out.push_back(line.text);
    }
    return out;
}

// The level-talk key: key(1,0,1) is 1000100 and key(2,0,0) is 2000000, matching what the library
// stores.
int key(int a, int b, int c) { return a * 1000000 + b * 10000 + c * 100; }

TalkLibrary& loadTalks(bool crlf = false) {
    // The archive only lives for this call, so createSharedLibrary must read every file before it
    // returns.
    TalkArchive archive(crlf);
    TalkLibrary::createSharedLibrary();
    return *TalkLibrary::sharedLibrary();
}

}  // namespace

TEST_F(FoundationTest, TalkFilesFileEveryDialogueUnderItsKey) {
    // The whole check runs once over LF text and once over CR LF text, with the same expectations.
    for (const bool crlf : {false, true}) {
        TalkLibrary& talks = loadTalks(crlf);

        const TalkInfo* first = talks.findTalkByKey(1, 0, 1, false, talks.levelTalks);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->speakers, (std::vector<std::string>{"assistant", "player"}));
        ASSERT_EQ(first->lines.size(), 2u);
        EXPECT_EQ(first->lines[0].speaker, 1);
        EXPECT_EQ(first->lines[0].text, " Hello %s!");  // the story block, not the tutorial's
        EXPECT_EQ(first->lines[1].speaker, 2);
        EXPECT_EQ(first->lines[1].param, 5);
        EXPECT_FALSE(first->bossTalk);
        EXPECT_EQ(first->bossNumber, -1);
        EXPECT_EQ(texts(talks.findTalkByKey(1, 0, 2, false, talks.levelTalks)),
                  std::vector<std::string>{" Second step."});
        EXPECT_EQ(texts(talks.findTalkByKey(1, 0, 3, false, talks.levelTalks)),
                  std::vector<std::string>{" Third."});
        EXPECT_EQ(texts(talks.findTalkByKey(1, 3, 0, false, talks.levelTalks)),
                  std::vector<std::string>{" Level three."});
        // A block without lines is kept but never handed out.
        EXPECT_EQ(talks.levelTalks.count(key(2, 0, 0)), 1u);
        // The (2,0,0) block is in the map, but findTalkByKey returns null for a dialogue without
        // lines.
        EXPECT_EQ(talks.findTalkByKey(2, 0, 0, false, talks.levelTalks), nullptr);
        EXPECT_EQ(talks.findTalkByKey(1, 0, 1, true, talks.levelTalks), nullptr);

        EXPECT_EQ(texts(talks.findResultTalk(1, 0, true, false)), std::vector<std::string>{" Well done!"});
        EXPECT_EQ(texts(talks.findResultTalk(1, 0, false, false)), std::vector<std::string>{" Again."});
        EXPECT_EQ(texts(talks.findResultTalk(2, 0, true, false)), std::vector<std::string>{" Won two."});
        // Level 2 only has a win result, so asking for its failure result gives null.
        EXPECT_EQ(talks.findResultTalk(2, 0, false, false), nullptr);
        EXPECT_EQ(texts(talks.findResultTalk(1, 9, true, false)), std::vector<std::string>{" Start win."});
        EXPECT_EQ(texts(talks.findResultTalk(1, 9, false, false)), std::vector<std::string>{" Start fail."});

        EXPECT_EQ(texts(talks.findStartTalk(1, 0, false)), std::vector<std::string>{" Welcome!"});
        EXPECT_EQ(texts(talks.findStartTalk(1, 9, false)), std::vector<std::string>{" Boss ahead."});
        EXPECT_EQ(talks.findStartTalk(1, 1, false), nullptr);

        EXPECT_EQ(talks.bossTalks.size(), 3u);  // 401, 403, 501
        const TalkInfo* boss = talks.bossTalks.count(401) ? &talks.bossTalks.at(401) : nullptr;
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(boss->bossTalk);
        EXPECT_EQ(boss->bossNumber, 4);
        EXPECT_EQ(texts(boss), (std::vector<std::string>{" Give up!", " Never."}));
        // Boss lines carry only a speaker and text, so their param is 0.
        EXPECT_EQ(boss->lines[1].param, 0);

        EXPECT_EQ(texts(&talks.missionTalks.at(1)), (std::vector<std::string>{" First one.", " First two."}));
        // Mission 2 has no lines before its -2, so it keeps the line after it, while mission 1
        // keeps only its two lines before the -2.
        EXPECT_EQ(texts(&talks.missionTalks.at(2)), std::vector<std::string>{" After minus two."});
        EXPECT_EQ(talks.missionTalks.at(2).speakers, std::vector<std::string>{"assistant"});
        EXPECT_EQ(talks.missionTalks.size(), 3u);

        EXPECT_EQ(texts(talks.findGuideTalk(1, 100, 1, false)),
                  (std::vector<std::string>{" Guide one.", " Guide two."}));
        EXPECT_EQ(texts(talks.findGuideTalk(1, 100, 2, false)), std::vector<std::string>{" With steps."});
        // Unlike a level talk, a guide dialogue without lines is still handed out.
        ASSERT_NE(talks.findGuideTalk(1, 100, 3, false), nullptr);  // no lines, still there
        EXPECT_TRUE(talks.findGuideTalk(1, 100, 3, false)->lines.empty());
        EXPECT_EQ(texts(talks.findGuideTalk(1, 102, 1, false)), std::vector<std::string>{" Gamble."});
        EXPECT_EQ(talks.findGuideTalk(1, 100, 9, false), nullptr);
        EXPECT_EQ(talks.findGuideTalk(1, 100, 1, true), nullptr);

        // The credits text ends at its embedded NUL.
        EXPECT_EQ(talks.teamText, "Made by Brivel\nThanks");

        const auto& levelGroups = talks.levelStepGroups;
        ASSERT_EQ(levelGroups.size(), 4u);
        EXPECT_EQ(levelGroups[0].position, 1);
        ASSERT_EQ(levelGroups[0].steps.size(), 2u);
        EXPECT_EQ(levelGroups[0].steps[0].kind, kTaggedObjectsStep);
        EXPECT_EQ(levelGroups[0].steps[0].count, 1);
        EXPECT_EQ(levelGroups[0].steps[0].target, "cup");
        EXPECT_EQ(levelGroups[0].steps[1].target, "timeLabel");
        EXPECT_TRUE(levelGroups[1].steps.empty());
        EXPECT_EQ(levelGroups[2].steps[0].target, "dup");  // the tutorial's group is still read
        EXPECT_EQ(levelGroups[3].position, 3);

        const auto& guideGroups = talks.guideStepGroups;
        ASSERT_EQ(guideGroups.size(), 2u);
        EXPECT_EQ(guideGroups[0].level, 100);
        EXPECT_EQ(guideGroups[0].position, 2);
        ASSERT_EQ(guideGroups[0].steps.size(), 2u);
        EXPECT_EQ(guideGroups[0].steps[0].kind, kHudElementStep);
        EXPECT_EQ(guideGroups[0].steps[0].count, 2);
        EXPECT_EQ(guideGroups[0].steps[0].target, "eyeItem");
        EXPECT_EQ(guideGroups[0].steps[1].kind, kSpecialObjectStep);
        EXPECT_EQ(guideGroups[0].steps[1].target, "two words");
        EXPECT_EQ(guideGroups[1].position, 4);
        EXPECT_TRUE(guideGroups[1].steps.empty());

        // After the purge the shared pointer is null, so the next round's loadTalks starts from a
        // fresh library.
        TalkLibrary::purgeSharedLibrary();
        EXPECT_EQ(TalkLibrary::sharedLibrary(), nullptr);
    }
}

TEST_F(FoundationTest, RandomTalkPicks) {
    TalkLibrary& talks = loadTalks();
    // A fixed seed makes the 200 draws repeatable, so each set below shows every talk the picks
    // reach.
    std::srand(21);
    std::set<const TalkInfo*> boss4, boss5, near3;
    for (int i = 0; i < 200; ++i) {
        boss4.insert(talks.pickRandomTalkInGroup(4));
        boss5.insert(talks.pickRandomTalkInGroup(5));
        near3.insert(talks.pickRandomTalkNear(3));
    }
    EXPECT_EQ(boss4, (std::set<const TalkInfo*>{&talks.bossTalks.at(401), &talks.bossTalks.at(403)}));
    EXPECT_EQ(boss5, std::set<const TalkInfo*>{&talks.bossTalks.at(501)});
    // Near 3 the pick gives mission 3 or nothing, and both outcomes turn up in 200 draws.
    EXPECT_EQ(near3, (std::set<const TalkInfo*>{&talks.missionTalks.at(3), nullptr}));
    EXPECT_EQ(talks.pickRandomTalkInGroup(6), nullptr);
    EXPECT_EQ(talks.pickRandomTalkInGroup(0), nullptr);
    EXPECT_EQ(talks.pickRandomTalkNear(2147483647), nullptr);
}

TEST_F(FoundationTest, TalkTextsFormatOnlyThePlayersName) {
    EXPECT_EQ(formatTalkText(" Hello %s!", "Ann"), " Hello Ann!");
    EXPECT_EQ(formatTalkText(" 100%d sure", "Ann"), " 100%d sure");
    // Only the first %s gets the name; every other conversion, %n included, stays literal.
    EXPECT_EQ(formatTalkText("%s %n %d %s %x", "Ann"), "Ann %n %d %s %x");
    EXPECT_EQ(formatTalkText("%s", std::string(2000, 'a')).size(), kMaxFormattedLength);
}

TEST_F(FoundationTest, TalkFilesCutAnywhereOrMissingLoseNothingBeforeTheCut) {
    {
        ScopedResourceArchive archive({});
        TalkLibrary::createSharedLibrary();
        TalkLibrary& talks = *TalkLibrary::sharedLibrary();
        for (const auto* map : {&talks.bossTalks, &talks.missionTalks, &talks.guideTalks,
                                &talks.levelTalks, &talks.resultTalks, &talks.startTalks}) {
            EXPECT_TRUE(map->empty());
        }
        EXPECT_EQ(talks.findStartTalk(1, 0, false), nullptr);
        EXPECT_EQ(talks.pickRandomTalkInGroup(4), nullptr);
        EXPECT_EQ(talks.teamText, "");
    }
    // The library created in the block above stays shared after its archive is gone.
    TalkLibrary& talks = *TalkLibrary::sharedLibrary();
    ScopedLogCapture log;  // each reader meets the other files' words where it wants numbers
    for (const std::string& file :
         {std::string(kStoryTalk), std::string(kStartTalk), std::string(kBossTalk),
          std::string(kMissionTalk), std::string(kGuideTalk)}) {
        // Every prefix of every file, from empty to whole, goes through all five readers. The loop
        // asserts nothing, so it checks only that every reader returns on cut input.
        for (std::size_t length = 0; length <= file.size(); ++length) {
            const std::string cut = file.substr(0, length);
            // The level and start readers fill a map passed in, so these two are cleared by hand;
            // the other readers fill the library's own maps.
            talks.levelTalks.clear();
            talks.startTalks.clear();
            talks.readLevelTalks(cut, talks.levelTalks, "cut");
            talks.readStartTalks(cut, talks.startTalks, "cut");
            talks.readBossTalks(cut, "cut");
            talks.readMissionTalks(cut, "cut");
            talks.readGuideTalks(cut, "cut");
        }
    }
    // The boss file cut inside its last dialogue keeps the lines before the cut.
    const std::string boss(kBossTalk);
    talks.bossTalks.clear();
    // The cut lands right after " Five.", whose six characters the +6 covers, before the 0 that
    // would close the dialogue.
    talks.readBossTalks(boss.substr(0, boss.find(" Five.") + 6), "cut");
    EXPECT_EQ(texts(&talks.bossTalks.at(501)), std::vector<std::string>{" Five."});
    EXPECT_EQ(talks.bossTalks.count(401), 1u);
}

TEST_F(FoundationTest, JunkInATalkFileStopsItWithOneLogLine) {
    TalkLibrary& talks = loadTalks();
    // A number followed by "zz" where a number is wanted, a bare word, a number beyond an int, and
    // a key of 3000 x 1000000 = 3000000000 past INT_MAX each end the read with one warning.
    // Well-formed text logs none.
    const struct {
        const char* text;
        std::size_t logLines;
    } cases[] = {
        {"1 0 1 1 a 1 0 Hi\n2 zz Lost\n-1 -1 -1 -1", 1},
        {"1 0 1 1 a 1 0 Hi\n-1 -1 -1 -1", 0},
        {"x", 1},
        {"99999999999", 1},
        {"1 0 1 -5 -1 win 3 a b c 1 0 W -1 fail", 0},
        {"3000 0 0 1 a 1 0 Far\n-1 -1 -1 -1", 1},  // a key beyond an int
    };
    for (const auto& c : cases) {
        ScopedLogCapture log;
        talks.levelTalks.clear();
        talks.readLevelTalks(c.text, talks.levelTalks, "junk");
        EXPECT_EQ(log.lines.size(), c.logLines) << c.text;
    }
    ScopedLogCapture log;
    talks.levelTalks.clear();
    talks.readLevelTalks("1 0 1 1 a 1 0 Hi\n2 zz Lost\n-1", talks.levelTalks, "junk");
    EXPECT_EQ(texts(talks.findTalkByKey(1, 0, 1, false, talks.levelTalks)), std::vector<std::string>{" Hi"});
    ASSERT_EQ(log.lines.size(), 1u);
    // The warning names the source given to the reader and the line holding the bad word.
    EXPECT_NE(log.lines[0].find("'junk' line 2"), std::string::npos) << log.lines[0];

    talks.bossTalks.clear();
    // The boss index 150 is refused here too, leaving the map empty.
    talks.readBossTalks("5 150 1 boss 1 Far\n0 0 0", "junk");
    EXPECT_TRUE(talks.bossTalks.empty());
}
