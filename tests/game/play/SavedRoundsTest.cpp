// What waits for a mode's next round: which rounds keep what, kept in the profile and read back
// whole, a kept result paid once, the rounds and results an older version left in the round
// files, and what a restart and a new story drop.

#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/ProfileNotes.h"
#include "game/play/round/OlderRoundFile.h"
#include "game/play/round/RoundRecord.h"
#include "game/play/round/SavedRounds.h"
#include "tests/game/play/SavedRoundStage.h"
#include "tests/support/FileChangeWatch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>

using namespace Brivel;
using WaitingKind = SavedRounds::Waiting::Kind;
using testsupport::FileChangeWatch;

namespace {

class SavedRoundsTest : public playtest::SavedRoundStage {
protected:
    void SetUp() override {
        SavedRoundStage::SetUp();
        removeProfileFiles();
        PlayerRecordManager::createSharedManager();
        profile().coins = 100;
    }
    void TearDown() override {
        PlayerRecordManager::purgeSharedManager();
        removeProfileFiles();
        SavedRoundStage::TearDown();
    }

    static PlayerRecord& profile() { return *PlayerRecord::sharedPlayerRecord(); }

    // The process ends without saving and starts again: the profile is what its file holds.
    static void restartFromDisk() {
        delete PlayerRecordManager::sharedManager();  // no save, as a killed process makes none
        PlayerRecordManager::createSharedManager();
    }

    // Saves fail while a folder stands where the profile's file goes.
    static void blockSaves(bool blocked) {
        const std::filesystem::path file = std::filesystem::path(engine2d::getDocumentsDirectory()) / "player.rd";
        std::error_code error;
        std::filesystem::remove_all(file, error);
        if (blocked) std::filesystem::create_directories(file / "blocked", error);
    }

    static PendingResult storyWin(int coins) {
        PendingResult result;
        result.kind = kStoryResult;
        result.won = true;
        result.coins = coins;
        result.exp = 16;
        result.extra = 2;
        return result;
    }

    // What the start-up installs before the profile's first load, for as long as it lives.
    class KeptNoteReaderInstalled {
    public:
        KeptNoteReaderInstalled() { PlayerRecord::setKeptNoteReader(&SavedRounds::noteReader()); }
        ~KeptNoteReaderInstalled() { PlayerRecord::setKeptNoteReader(nullptr); }
        KeptNoteReaderInstalled(const KeptNoteReaderInstalled&) = delete;
        KeptNoteReaderInstalled& operator=(const KeptNoteReaderInstalled&) = delete;
    };

    static SavedRound runningRound() {
        SavedRound round;
        round.state = kRoundPlaying;
        round.targetsFound = 1;
        round.targetGoal = 9;
        round.objects = {{3, 2, 2, 61.5f, 40.25f, 38.0f, 30.0f, 0.0f, false, 1}};
        round.timeLeft = 40.0f;
        round.slots = {{"cup", 2}, {"", 0}, {"", 0}};
        return round;
    }

private:
    static void removeProfileFiles() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(engine2d::getDocumentsDirectory(), error)) {
            if (entry.path().filename().string().rfind("player.", 0) == 0) std::filesystem::remove(entry.path(), error);
        }
    }
};

}  // namespace

TEST_F(SavedRoundsTest, EachSinglePlayerWorldKeepsItsRoundInTheProfileUnderTheFileOfItsMode) {
    struct Case {
        int mode;
        const char* file;  // null: nothing kept
    };
    const Case cases[] = {{kStoryMode, "curlv"},       {kCoinLevelMode, "curlv"}, {kBossLevelMode, "curlv"},
                          {kGuidedMode, "curlv"},      {kEndlessMode, "edlv"},    {kBubbleRoundMode, nullptr},
                          {kReservedMode, nullptr},    {kVersusMode, nullptr},    {kHudOnlyMode, nullptr}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mode);
        EXPECT_EQ(SavedRounds::keepRound(test.mode, runningRound()), test.file != nullptr);
        EXPECT_EQ(profile().stringMap.count("round curlv") == 1, test.file != nullptr && std::string(test.file) == "curlv");
        EXPECT_EQ(profile().stringMap.count("round edlv") == 1, test.file != nullptr && std::string(test.file) == "edlv");
        EXPECT_FALSE(OlderRoundFile::exists("curlv") || OlderRoundFile::exists("edlv")) << "no round file is written";
        EXPECT_EQ(SavedRounds::isWaiting(test.mode), test.file != nullptr);
        EXPECT_EQ(SavedRounds::waitingFor(test.mode).kind, test.file != nullptr ? WaitingKind::Round : WaitingKind::None);
        EXPECT_EQ(SavedRounds::isWaiting(test.mode), test.file != nullptr) << "the round goes on from it: still kept";
        SavedRounds::dropRound(test.mode);
        EXPECT_FALSE(SavedRounds::isWaiting(test.mode));
    }

    GuideStepManager::sharedGuideStepManager()->setGuideActive(1);
    EXPECT_FALSE(SavedRounds::keepRound(kStoryMode, runningRound()));
    EXPECT_FALSE(SavedRounds::keepResult(storyWin(30)));
    GuideStepManager::sharedGuideStepManager()->setGuideActive(0);
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
}

// The kept round reaches the disk with the profile's save, never before it, and reads back whole
// with the clocks and counts it resumes with.
TEST_F(SavedRoundsTest, AKeptRoundReachesTheDiskWithTheProfilesSaveAndReadsBackWhole) {
    const SavedRound round = playtest::withClocksAndCounts(runningRound());
    ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, round));
    restartFromDisk();
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode)) << "kept in memory only: a kill takes it with the coins it paid";

    ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, round));
    ASSERT_TRUE(profile().save());
    restartFromDisk();
    const SavedRounds::Waiting waiting = SavedRounds::waitingFor(kStoryMode);
    ASSERT_EQ(waiting.kind, WaitingKind::Round);
    EXPECT_EQ(std::tie(waiting.round.targetsFound, waiting.round.startTime, waiting.round.elapsedSeconds,
                       waiting.round.targetsCompleting, waiting.round.stageBonusesOwed, waiting.round.bombsTapped,
                       waiting.round.boxesOpened, waiting.round.eyeCell, waiting.round.slots),
              std::tie(round.targetsFound, round.startTime, round.elapsedSeconds, round.targetsCompleting,
                       round.stageBonusesOwed, round.bombsTapped, round.boxesOpened, round.eyeCell, round.slots));
}

// Kept in the profile: what the counters pay and what the result still owes reach the disk in
// one save, every set-up of the file's modes reopens it, and settling pays the rest once.
TEST_F(SavedRoundsTest, AKeptResultLivesInTheProfileFileAndIsPaidOnce) {
    ASSERT_TRUE(SavedRounds::keepResult(storyWin(30)));
    SavedRounds::payResult(kStoryResult, 10);
    EXPECT_EQ(profile().coins, 110);
    ASSERT_TRUE(profile().save());
    SavedRounds::payResult(kStoryResult, 5);  // paid after the last save: lost with the process
    restartFromDisk();

    EXPECT_EQ(profile().coins, 110);
    for (const int mode : {kStoryMode, kCoinLevelMode, kBossLevelMode}) {
        const SavedRounds::Waiting waiting = SavedRounds::waitingFor(mode);
        ASSERT_EQ(waiting.kind, WaitingKind::Result) << mode;
        EXPECT_EQ(waiting.result.coins, 20);
        EXPECT_EQ(waiting.result.extra, 2);
    }
    EXPECT_EQ(SavedRounds::waitingFor(kEndlessMode).kind, WaitingKind::None);
    SavedRounds::payResult(kStoryResult, 50);
    EXPECT_EQ(profile().coins, 130) << "never more than it owes";
    SavedRounds::payOffResult(kStoryResult);
    EXPECT_EQ(profile().coins, 130);
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
    ASSERT_TRUE(profile().save());
    restartFromDisk();
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
    EXPECT_EQ(profile().coins, 130);
}

// A result in "curlv", as an older version kept it, moves into the profile; its file goes once
// the profile holding it is saved, and a file a kill left behind after that pays nothing again.
TEST_F(SavedRoundsTest, AResultAnOlderVersionLeftInItsFileMovesIntoTheProfileOnce) {
    const std::string older = RoundRecord::encode(storyWin(40));
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", older));
    ASSERT_TRUE(SavedRounds::isWaiting(kStoryMode));
    const SavedRounds::Waiting waiting = SavedRounds::waitingFor(kStoryMode);
    ASSERT_EQ(waiting.kind, WaitingKind::Result);
    EXPECT_EQ(waiting.result.coins, 40);
    EXPECT_FALSE(OlderRoundFile::exists("curlv"));
    SavedRounds::payResult(kStoryResult, 15);
    ASSERT_TRUE(profile().save());

    // Killed after that save, before the file went: the file is there again.
    restartFromDisk();
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", older));
    ASSERT_EQ(SavedRounds::waitingFor(kStoryMode).result.coins, 25);
    EXPECT_FALSE(OlderRoundFile::exists("curlv"));
    SavedRounds::payOffResult(kStoryResult);
    EXPECT_EQ(profile().coins, 140);
}

// The profile notes the record that moved, so a file that outlives the move, the save before its
// removal failing or the removal itself, never pays again.
TEST_F(SavedRoundsTest, AnOlderResultWhoseFileOutlivesItsMoveIsPaidOnce) {
    const std::string older = RoundRecord::encode(storyWin(40));
    for (const playtest::OutlivedMove& c : playtest::kOutlivedMoves) {
        SCOPED_TRACE(c.what);
        profile().coins = 100;
        ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", older));
        blockSaves(c.saveFails);
        if (c.removalFails) FileChangeWatch::refuseRemovals({"curlv"});
        const SavedRounds::Waiting waiting = SavedRounds::waitingFor(kStoryMode);
        ASSERT_EQ(waiting.kind, WaitingKind::Result);
        EXPECT_EQ(waiting.result.coins, 40);
        EXPECT_TRUE(OlderRoundFile::exists("curlv"));
        SavedRounds::payOffResult(kStoryResult);  // its continue records it
        blockSaves(false);
        ASSERT_TRUE(profile().save());
        restartFromDisk();
        EXPECT_EQ(profile().coins, 140);

        EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::None);
        EXPECT_EQ(OlderRoundFile::exists("curlv"), c.removalFails);
        FileChangeWatch::refuseRemovals({});
        EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::None);
        EXPECT_FALSE(OlderRoundFile::exists("curlv"));
        EXPECT_EQ(profile().coins, 140);
        ASSERT_TRUE(profile().save());
        restartFromDisk();
        EXPECT_EQ(profile().coins, 140);
        EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
    }
}

// A result an older version left that a kept one stands for already, and notes of results the
// profile cannot read: each goes with one line saying what became of it, none of a fresh round.
TEST_F(SavedRoundsTest, AnOlderResultAlreadyKeptAndNotesThatCannotBeReadEachSayWhatBecomesOfThem) {
    ASSERT_TRUE(SavedRounds::keepResult(storyWin(30)));
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", RoundRecord::encode(storyWin(40))));
    {
        testsupport::LogCapture log;
        EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).result.coins, 30);
        EXPECT_EQ(log.count("saved round", "'curlv' holds an older result while the profile keeps one"), 1)
            << log.text();
        EXPECT_FALSE(OlderRoundFile::exists("curlv"));
    }
    SavedRounds::payOffResult(kStoryResult);
    EXPECT_EQ(profile().coins, 130);

    profile().stringMap["moved curlv"] = "damaged";
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", RoundRecord::encode(storyWin(40))));
    {
        testsupport::LogCapture log;
        EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::None);
        EXPECT_EQ(log.count("saved round", "note of the record moved out of 'curlv' is refused"), 1) << log.text();
        EXPECT_EQ(log.count("saved round", "afresh"), 0) << log.text();
    }
    EXPECT_EQ(profile().coins, 130) << "the file's result counts as moved: paid once";

    profile().stringMap["result curlv"] = "damaged";
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(SavedRounds::keptResult(kStoryResult));
        EXPECT_EQ(log.count("saved round", "kept result of 'curlv' is refused"), 1) << log.text();
        EXPECT_EQ(log.count("saved round", "afresh"), 0) << log.text();
    }
}

// A new story over a result an older version left in its file: the restarted run and the result
// settled reach the disk in one save, which a file outliving it cannot pay again.
TEST_F(SavedRoundsTest, ANewStoryOverAnOlderResultSettlesItInTheSaveOfTheNewRun) {
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", RoundRecord::encode(storyWin(40))));
    profile().levelIndex = 5;
    profile().runStars = 9;
    ASSERT_TRUE(profile().save());
    profile().restartRun();
    FileChangeWatch::refuseRemovals({"curlv"});
    FileChangeWatch::arm({"player.rd"}, 0);
    SavedRounds::dropWaiting(kStoryMode);
    FileChangeWatch::disarm();
    FileChangeWatch::refuseRemovals({});
    EXPECT_EQ(FileChangeWatch::changes(), 1) << "one save";

    restartFromDisk();
    EXPECT_EQ(profile().coins, 140);
    EXPECT_EQ(profile().levelIndex, 1);
    EXPECT_EQ(profile().runStars, 0);
    EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::None) << "the file outlived it: paid once";
    EXPECT_FALSE(OlderRoundFile::exists("curlv"));
    EXPECT_EQ(profile().coins, 140);
}

// A new story settles a record an older version's file holds in one save, whatever made it count
// as moved already: that save notes the move itself, so a kill just before the file's removal
// leaves a file that is never taken, nor paid, again.
TEST_F(SavedRoundsTest, ANewStoryKilledBeforeTheOlderFileGoesTakesItsRecordOnce) {
    struct Case {
        const char* what;
        bool round;       // the file holds a running round, else a result of 40 coins
        bool keptBefore;  // the profile keeps a record of its kind (a result of 30 coins), standing for it
        bool noted;       // the profile notes the file's record as moved
        int coins;        // after the new story
    };
    const Case cases[] = {
        {"a result never moved in", false, false, false, 140},
        {"a result that a kept one stands for", false, true, false, 130},
        {"a result noted as moved in", false, true, true, 130},
        {"a round never moved in", true, false, false, 100},
        {"a round that a kept one stands for", true, true, false, 100},
    };
    const std::string saveFile = engine2d::getDocumentsFilePath(PlayerRecordFile::kSaveFileName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile().coins = 100;
        profile().stringMap.clear();
        RoundRecord::Contents older;
        older.kind = c.round ? RoundRecord::Contents::Kind::Round : RoundRecord::Contents::Kind::Result;
        older.round = runningRound();
        older.result = storyWin(40);
        const std::string bytes = c.round ? playtest::olderRoundRecord(older.round) : RoundRecord::encode(older.result);
        ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", bytes));
        if (c.keptBefore) {
            SavedRound further = runningRound();
            further.targetsFound = 3;
            ASSERT_TRUE(c.round ? SavedRounds::keepRound(kStoryMode, further) : SavedRounds::keepResult(storyWin(30)));
        }
        if (c.noted) profile().stringMap[profilenotes::moved("curlv")] = RoundRecord::fingerprint(older);
        ASSERT_TRUE(profile().save());

        testsupport::Bytes killed;  // the profile on disk as the file's removal begins
        FileChangeWatch::arm({"curlv"}, [&](const std::string&) { killed = testsupport::readBytes(saveFile); });
        SavedRounds::dropWaiting(kStoryMode);
        FileChangeWatch::disarm();
        ASSERT_FALSE(killed.empty()) << "the file is removed";
        testsupport::writeBytes(saveFile, killed);
        ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", bytes));
        restartFromDisk();

        EXPECT_EQ(profile().coins, c.coins);
        EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::None) << "the file outlived it: taken once";
        EXPECT_FALSE(OlderRoundFile::exists("curlv"));
        EXPECT_EQ(profile().stringMap.count(profilenotes::moved("curlv")), 0u) << "the note goes with its file";
        SavedRounds::dropWaiting(kStoryMode);
        EXPECT_EQ(profile().coins, c.coins) << "nothing is paid again";
    }
}

// The one reader's bounds are the writer's: a running round whose record would not read back is
// not kept, with one line, and the round kept before goes, no longer standing for the round.
TEST_F(SavedRoundsTest, ARunningRoundWhoseRecordWouldNotReadBackIsNotKept) {
    struct Case {
        const char* what;
        void (*damage)(SavedRound&);
    };
    const Case cases[] = {
        {"an object names no record", [](SavedRound& r) { r.objects[0].record = -1; }},
        {"an object turned past a full turn", [](SavedRound& r) { r.objects[0].angle = 400.0f; }},
        {"its goal reached", [](SavedRound& r) { r.targetsFound = r.targetGoal; }},
        {"more objects than any board holds", [](SavedRound& r) { r.objects.resize(4097, r.objects[0]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, runningRound()));
        SavedRound damaged = runningRound();
        c.damage(damaged);
        testsupport::LogCapture log;
        EXPECT_FALSE(SavedRounds::keepRound(kStoryMode, damaged));
        EXPECT_EQ(log.count("saved round", "the running round of 'curlv' is not kept"), 1) << log.text();
        EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
    }
}

// A round kept stays until the round's end drops it; dropping it leaves a kept result of another
// mode as it was.
TEST_F(SavedRoundsTest, AKeptRoundStaysUntilItIsDroppedAndADropLeavesAKeptResult) {
    ASSERT_TRUE(SavedRounds::keepResult(storyWin(30)));
    ASSERT_TRUE(SavedRounds::keepRound(kEndlessMode, runningRound()));
    EXPECT_FALSE(SavedRounds::keepRound(kVersusMode, runningRound()));
    EXPECT_TRUE(SavedRounds::isWaiting(kEndlessMode));
    SavedRounds::dropRound(kEndlessMode);
    EXPECT_FALSE(SavedRounds::isWaiting(kEndlessMode));
    ASSERT_TRUE(SavedRounds::keptResult(kStoryResult));
    EXPECT_EQ(SavedRounds::keptResult(kStoryResult)->coins, 30);
    EXPECT_EQ(profile().coins, 100);
}

// A level started again drops its running round and leaves a kept result; a new story drops
// both, paying what the result owed, in one save.
TEST_F(SavedRoundsTest, ARestartDropsTheRoundANewStoryTheKeptResultTooPaidAndSaved) {
    ASSERT_TRUE(SavedRounds::keepResult(storyWin(30)));
    ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, runningRound()));
    SavedRounds::dropRound(kVersusMode);
    EXPECT_TRUE(SavedRounds::waitingFor(kStoryMode).kind == WaitingKind::Result);
    SavedRounds::dropRound(kGuidedMode);
    EXPECT_TRUE(SavedRounds::keptResult(kStoryResult)) << "a restart records no result";

    ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, runningRound()));
    SavedRounds::dropWaiting(kVersusMode);
    EXPECT_TRUE(SavedRounds::isWaiting(kStoryMode));
    FileChangeWatch::arm({"player.rd"}, 0);
    SavedRounds::dropWaiting(kStoryMode);
    FileChangeWatch::disarm();
    EXPECT_EQ(FileChangeWatch::changes(), 1) << "one save";
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
    EXPECT_EQ(profile().coins, 130);
    restartFromDisk();
    EXPECT_EQ(profile().coins, 130);
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
}

// A running round an older version left in its file (the background's, a save and quit's) moves
// into the profile at start-up, or at its mode's set-up; the file goes once the profile holding
// the move is saved, and a file that outlives the move, its save or its removal failing, is
// never taken again: the round goes on from the profile.
TEST_F(SavedRoundsTest, ARunningRoundAnOlderVersionLeftInItsFileMovesIntoTheProfileOnce) {
    const SavedRound older = runningRound();
    ASSERT_TRUE(playtest::writeOlderRoundFile("edlv", playtest::olderRoundRecord(older)));
    SavedRounds::moveOlderFiles();
    EXPECT_FALSE(OlderRoundFile::exists("edlv"));
    restartFromDisk();
    SavedRounds::Waiting waiting = SavedRounds::waitingFor(kEndlessMode);
    ASSERT_EQ(waiting.kind, WaitingKind::Round);
    EXPECT_EQ(waiting.round.targetsFound, 1);
    EXPECT_EQ(waiting.round.startTime, older.timeLeft) << "an older round's stars count from where it stands";

    for (const playtest::OutlivedMove& c : playtest::kOutlivedMoves) {
        SCOPED_TRACE(c.what);
        SavedRounds::dropRound(kStoryMode);
        ASSERT_TRUE(profile().save());
        ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", playtest::olderRoundRecord(older)));
        blockSaves(c.saveFails);
        if (c.removalFails) FileChangeWatch::refuseRemovals({"curlv"});
        ASSERT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::Round);
        EXPECT_TRUE(OlderRoundFile::exists("curlv"));
        // The round goes on and is kept again, further on, with the coins its finds paid.
        SavedRound further = older;
        further.targetsFound = 3;
        ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, further));
        profile().coins += 10;
        blockSaves(false);
        ASSERT_TRUE(profile().save());
        restartFromDisk();
        FileChangeWatch::refuseRemovals({});
        waiting = SavedRounds::waitingFor(kStoryMode);
        ASSERT_EQ(waiting.kind, WaitingKind::Round);
        EXPECT_EQ(waiting.round.targetsFound, 3) << "the file that outlived the move is not taken again";
        EXPECT_FALSE(OlderRoundFile::exists("curlv"));
    }
}

// The note of a move names the record by its fingerprint, a few bytes whatever the round's size,
// and goes once its file is gone: a process that ended between the file's removal and the next
// save leaves a note the next start drops. Both files of a seventh big level, full boards, move in
// and the profile reads back whole.
TEST_F(SavedRoundsTest, AMovesNoteIsSmallAndGoesWithItsFileBothOlderFilesOfABigBoardReadBack) {
    SavedRound older = runningRound();
    older.objects.clear();
    for (int cell = 0; cell + 1 < 230 * 20; cell += 2) {
        older.objects.push_back({cell, 2, 1, 61.5f, 40.25f, 38.0f, 30.0f, 0.0f, false, 1});
    }
    for (const char* file : {"curlv", "edlv"}) {
        ASSERT_TRUE(playtest::writeOlderRoundFile(file, playtest::olderRoundRecord(older)));
    }
    FileChangeWatch::refuseRemovals({"curlv", "edlv"});  // the process ends before the files go
    SavedRounds::moveOlderFiles();
    FileChangeWatch::refuseRemovals({});
    for (const char* file : {"curlv", "edlv"}) {
        EXPECT_LT(profile().stringMap.at(profilenotes::moved(file)).size(), 32u);
        ASSERT_TRUE(OlderRoundFile::remove(file));
    }
    restartFromDisk();
    EXPECT_EQ(profile().loadedFrom(), PlayerRecordFile::Source::SaveFile) << "the profile reads back whole";
    EXPECT_EQ(profile().stringMap.count(profilenotes::moved("curlv")), 1u) << "as the last save left it";
    SavedRounds::moveOlderFiles();
    for (const char* file : {"curlv", "edlv"}) EXPECT_EQ(profile().stringMap.count(profilenotes::moved(file)), 0u);
    ASSERT_TRUE(profile().save());
    restartFromDisk();
    EXPECT_EQ(profile().stringMap.count(profilenotes::moved("curlv")), 0u);
    for (const int mode : {kStoryMode, kEndlessMode}) {
        const SavedRounds::Waiting waiting = SavedRounds::waitingFor(mode);
        ASSERT_EQ(waiting.kind, WaitingKind::Round);
        EXPECT_EQ(waiting.round.objects.size(), older.objects.size());
    }

    // The version before noted the whole record: such a note still stands for its move.
    const PendingResult result = storyWin(40);
    SavedRounds::dropRound(kStoryMode);
    profile().stringMap[profilenotes::moved("curlv")] = RoundRecord::encode(result);
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", RoundRecord::encode(result)));
    const int coins = profile().coins;
    EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::None) << "moved before: not taken again";
    EXPECT_EQ(profile().coins, coins);
    EXPECT_FALSE(OlderRoundFile::exists("curlv"));
}

// The notes kept for the rounds are read as the profile loads, by the reader the start-up installs
// before its first load: a note that reads back whole is kept as it is, a round or result its
// set-up would refuse goes, named in the load's one line. A moved record's note is kept as its
// fingerprint; one that holds no record is cut short, named, and still stands for the file's move,
// so the file's result is not paid again.
TEST_F(SavedRoundsTest, EachNoteKeptForTheRoundsIsReadAsTheProfileLoads) {
    const KeptNoteReaderInstalled reader;
    PendingResult endlessWin = storyWin(25);
    endlessWin.kind = kEndlessResult;
    endlessWin.extra = 12;
    const std::string round = RoundRecord::encode(runningRound());
    const std::string result = RoundRecord::encode(storyWin(30));
    const std::string endlessResult = RoundRecord::encode(endlessWin);
    const std::string fingerprint = RoundRecord::fingerprint(RoundRecord::decode(round, "edlv"));
    const std::string padding(400 * 1024, 'x');
    struct Case {
        const char* key;
        std::string note;
        std::optional<std::string> loaded;  // none: dropped
    };
    const Case cases[] = {
        {"round curlv", round, round},
        {"result curlv", result, result},
        {"result edlv", endlessResult, endlessResult},
        {"moved curlv", fingerprint, fingerprint},
        {"moved edlv", round, fingerprint},  // the version before noted the record whole
        {"round edlv", endlessResult, std::nullopt},  // another kind of record
        {"result edlv", result, std::nullopt},        // a result of the other file
        {"result curlv", "damaged", std::nullopt},
        {"round curlv", padding, std::nullopt},
        {"moved curlv", padding, "unread"},
        {"moved edlv", "0123abcd/" + std::string(padding.size(), '7'), "unread"},  // a fingerprint's shape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.note.substr(0, 16));
        profile().stringMap[c.key] = c.note;
        ASSERT_TRUE(profile().save());
        testsupport::LogCapture log;
        restartFromDisk();
        const auto loaded = profile().stringMap.find(c.key);
        EXPECT_EQ(loaded != profile().stringMap.end(), c.loaded.has_value());
        if (c.loaded && loaded != profile().stringMap.end()) {
            EXPECT_TRUE(loaded->second == *c.loaded) << "kept as it is, or as its fingerprint";
        }
        const bool named = !c.loaded || *c.loaded == "unread";
        EXPECT_EQ(log.count("profile"), named ? 1 : 0) << log.text();
        EXPECT_EQ(log.count("profile", std::string("(") + c.key + ")"), named ? 1 : 0) << log.text();
        profile().stringMap.erase(c.key);
    }

    // Cut short, or kept as the fingerprint of the record the version before noted whole.
    for (const std::string& note : {padding, result}) {
        SCOPED_TRACE(note.substr(0, 16));
        profile().stringMap[profilenotes::moved("curlv")] = note;
        ASSERT_TRUE(profile().save());
        restartFromDisk();
        ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", result));
        EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::None) << "moved before: not taken again";
        EXPECT_EQ(profile().coins, 100) << "nor paid";
        EXPECT_FALSE(OlderRoundFile::exists("curlv"));
    }
}

// A result kept in the profile beside a round an older version left: the result reopens, and the
// round, which was over, goes.
TEST_F(SavedRoundsTest, AKeptResultReopensInPlaceOfAnOlderRoundBesideIt) {
    ASSERT_TRUE(SavedRounds::keepResult(storyWin(30)));
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", playtest::olderRoundRecord(runningRound())));
    EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, WaitingKind::Result);
    SavedRounds::payOffResult(kStoryResult);
    EXPECT_FALSE(SavedRounds::isWaiting(kStoryMode));
}
