/*
 * Checks the round record: which file each play mode and result kind uses, that a round and a
 * pending result survive encoding field by field, how an older file is read, moved into the
 * profile and then removed, how a damaged file is refused, and that killing a profile save
 * part-way never splits a find from its coins. Each test starts with the profile files removed and
 * a fresh shared profile manager, which is purged before the files are removed again. Older-format
 * files are written with the SavedRoundStage helpers, and refusals are counted from its captured
 * log lines.
 */
#include "game/play/round/OlderRoundFile.h"
#include "game/play/round/RoundRecord.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/play/round/SavedRounds.h"
#include "tests/game/play/SavedRoundStage.h"
#include "tests/support/KillWhileSaving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <tuple>

using namespace Brivel;
using Kind = RoundRecord::Contents::Kind;

namespace {

// Each trial forks the whole test process.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 15;
#else
// The count drops to 15 when the build defines __SANITIZE_ADDRESS__.
constexpr int kTrials = 40;
#endif

// A playing round with 4 of 9 targets found, two objects, and three slots whose middle one is
// empty. Every float is an exact binary fraction (40.25, 43.75, 7.5), so the exact EXPECT_EQ
// comparisons after a round trip are meaningful.
SavedRound sampleRound() {
    SavedRound round;
    round.state = kRoundPlaying;
    round.targetsFound = 4;
    round.targetGoal = 9;
    round.objects = {{3, 2, 2, 61.5f, 40.25f, 38.0f, 30.0f, -12.5f, true, 17},
                     {40, 3, 2, 410.0f, 120.0f, 60.0f, 42.0f, 90.0f, false, 2}};
    round.bossClock = 7.5f;
    round.timeLeft = 43.75f;
    round.coinsCollected = 3;
    round.correctFinds = 11;
    round.wrongTaps = 2;
    round.slots = {{"cup", 2}, {"", 0}, {"hat", 1}};
    return round;
}

// Compares only the fields an older file also keeps. State, the spent flags and the newer clocks
// and counts are checked by the callers, because an older file reads them as defaults. The ASSERT
// on the object count returns from this helper only, so the caller carries on. Tying each object's
// fields means one failure prints both whole objects.
void expectSameRound(const SavedRound& a, const SavedRound& b) {
    EXPECT_EQ(a.targetsFound, b.targetsFound);
    EXPECT_EQ(a.targetGoal, b.targetGoal);
    ASSERT_EQ(a.objects.size(), b.objects.size());
    for (std::size_t i = 0; i < a.objects.size(); ++i) {
        const SavedObject& x = a.objects[i];
        const SavedObject& y = b.objects[i];
        EXPECT_EQ(std::tie(x.cell, x.width, x.height, x.x, x.y, x.drawnWidth, x.drawnHeight, x.angle, x.mirrored,
                           x.record),
                  std::tie(y.cell, y.width, y.height, y.x, y.y, y.drawnWidth, y.drawnHeight, y.angle, y.mirrored,
                           y.record));
    }
    EXPECT_EQ(a.bossClock, b.bossClock);
    EXPECT_EQ(a.timeLeft, b.timeLeft);
    EXPECT_EQ(a.coinsCollected, b.coinsCollected);
    EXPECT_EQ(a.correctFinds, b.correctFinds);
    EXPECT_EQ(a.wrongTaps, b.wrongTaps);
    EXPECT_EQ(a.slots, b.slots);
}

// With a profile: what the files held moves into it.
class RoundRecordTest : public playtest::SavedRoundStage {
protected:
    // The profile files go before the manager is created, so it cannot load a profile an earlier
    // test left behind.
    void SetUp() override {
        SavedRoundStage::SetUp();
        removeProfileFiles();
        PlayerRecordManager::createSharedManager();
    }
    // The manager is purged before its files are deleted.
    void TearDown() override {
        PlayerRecordManager::purgeSharedManager();
        removeProfileFiles();
        SavedRoundStage::TearDown();
    }

    // The error_code overload makes a missing file a no-op instead of an exception.
    static void removeProfileFiles() {
        std::error_code error;
        for (const char* name : {"player.rd", "player.bk"}) std::filesystem::remove(engine2d::getDocumentsFilePath(name), error);
    }
};

}  // namespace

// Only the endless mode and the endless result use "edlv". Every other listed mode and result kind
// shares "curlv".
TEST_F(RoundRecordTest, FilesByModeAndKind) {
    EXPECT_STREQ(RoundRecord::fileNameForMode(kEndlessMode), "edlv");
    for (int mode : {kStoryMode, kCoinLevelMode, kBossLevelMode, kGuidedMode, kVersusMode}) {
        EXPECT_STREQ(RoundRecord::fileNameForMode(mode), "curlv");
    }
    EXPECT_STREQ(RoundRecord::fileNameForKind(kEndlessResult), "edlv");
    EXPECT_STREQ(RoundRecord::fileNameForKind(kStoryResult), "curlv");
    EXPECT_STREQ(RoundRecord::fileNameForKind(kCoinLevelResult), "curlv");
}

// This version's record keeps the round's clocks and counts; an older one's reads as a round that
// starts where it stands.
TEST_F(RoundRecordTest, ARoundOfEitherVersionAndAResultComeBackFieldByField) {
    const SavedRound round = playtest::withClocksAndCounts(sampleRound());
    const RoundRecord::Contents read = RoundRecord::decode(RoundRecord::encode(round), "curlv");
    ASSERT_EQ(read.kind, Kind::Round);
    expectSameRound(read.round, round);
    // The spent flag is not covered by expectSameRound, so it is checked here.
    EXPECT_TRUE(read.round.objects.back().spent);
    // The setting-up, paused and run-out states are kept as rounds too, not only the playing
    // state.
    for (const int state : {kRoundSettingUp, kRoundPaused, kRoundRunOut}) {
        SavedRound kept = round;
        kept.state = state;
        EXPECT_EQ(RoundRecord::decode(RoundRecord::encode(kept), "curlv").kind, Kind::Round) << "kept in state " << state;
    }
    // These newer fields exist only in this version's encoding.
    EXPECT_EQ(std::tie(read.round.startTime, read.round.elapsedSeconds, read.round.targetsCompleting,
                       read.round.stageBonusesOwed, read.round.bombsTapped, read.round.boxesOpened,
                       read.round.eyeCell),
              std::tie(round.startTime, round.elapsedSeconds, round.targetsCompleting, round.stageBonusesOwed,
                       round.bombsTapped, round.boxesOpened, round.eyeCell));

    // An older file read through waitingFor gets defaults for what it lacks: startTime takes the
    // saved timeLeft, elapsedSeconds and targetsCompleting are 0, eyeCell is -1, and no object is
    // spent. The file is then deleted, and the round stays waiting in the profile.
    ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", playtest::olderRoundRecord(round)));
    EXPECT_TRUE(OlderRoundFile::exists("curlv"));
    const RoundRecord::Contents older = SavedRounds::waitingFor(kStoryMode);
    ASSERT_EQ(older.kind, Kind::Round);
    expectSameRound(older.round, round);
    EXPECT_FALSE(older.round.objects.back().spent) << "an older version kept no object spent";
    EXPECT_EQ(older.round.startTime, round.timeLeft);
    EXPECT_EQ(older.round.elapsedSeconds, 0.0f);
    EXPECT_EQ(older.round.targetsCompleting, 0);
    EXPECT_EQ(older.round.eyeCell, -1);
    EXPECT_FALSE(OlderRoundFile::exists("curlv")) << "moved into the profile";
    EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, Kind::Round) << "kept while the round goes on";

    PendingResult result;
    result.kind = kEndlessResult;
    result.won = true;
    result.coins = 37;
    result.exp = 0;
    result.extra = 37;
    // A pending result written in the older file layout reads back as a Result with every field
    // intact.
    ASSERT_TRUE(playtest::writeOlderRoundFile("edlv", RoundRecord::encode(result)));
    const RoundRecord::Contents pending = OlderRoundFile::read("edlv").contents;
    ASSERT_EQ(pending.kind, Kind::Result);
    EXPECT_EQ(std::tie(pending.result.kind, pending.result.won, pending.result.coins, pending.result.exp,
                       pending.result.extra),
              std::tie(result.kind, result.won, result.coins, result.exp, result.extra));
    // Nothing in this whole test logged a refusal.
    EXPECT_EQ(refusals(), 0u);
}

TEST_F(RoundRecordTest, ADamagedFileIsRefusedWholeWithOneLineAndRemovedAfterReading) {
    const std::string whole = RoundRecord::encode(sampleRound());
    SavedRound nan = sampleRound();
    nan.timeLeft = std::numeric_limits<float>::quiet_NaN();
    SavedRound manySlots = sampleRound();
    manySlots.slots.resize(4);
    SavedRound overGoal = sampleRound();
    // With 4 of 9 found, 5 targets remain, so 6 completing is one past the goal.
    overGoal.targetsCompleting = overGoal.targetGoal - overGoal.targetsFound + 1;
    PendingResult badKind;
    badKind.kind = 7;  // no result kind
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"one pair", whole.substr(0, 2)},
        {"bytes after the record", whole + whole},
        {"not a number", RoundRecord::encode(nan)},
        {"four slots", RoundRecord::encode(manySlots)},
        {"targets completing past the goal", RoundRecord::encode(overGoal)},
        {"unknown kind", RoundRecord::encode(badKind)},
        {"noise", std::string("\x13\x77\x01\x99\xfe\x40\x41\x42\x43\x44\x45", 11)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The log is cleared so that each case must produce exactly one refusal line on its own.
        logLines.clear();
        ASSERT_TRUE(playtest::writeOlderRoundFile("curlv", test.bytes));
        // A refused record reads as no round at all, even if some of its bytes are valid, as in
        // the doubled record.
        EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, Kind::None);
        EXPECT_EQ(refusals(), 1u);
        // The damaged file is deleted once it has been read, so it is not refused again later.
        EXPECT_FALSE(OlderRoundFile::exists("curlv"));
    }
}

// A directory at the file's path cannot be read, so the result is no round and the directory is
// left in place. Once it is removed, the absent file also reads as no round.
TEST_F(RoundRecordTest, WhatCannotBeReadIsLeftAlone) {
    const std::filesystem::path path = OlderRoundFile::pathOf("curlv");
    std::filesystem::create_directory(path);
    EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, Kind::None);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    std::filesystem::remove(path);
    EXPECT_EQ(SavedRounds::waitingFor(kStoryMode).kind, Kind::None) << "no file: no round";
}

// The running round lives in the profile's one file: a kill at any moment of a save, between any
// two of its writes, leaves a profile that holds each find with the coins it paid, or neither.
TEST_F(RoundRecordTest, AKillInsideTheProfilesSaveLeavesEachFindWithItsCoins) {
    constexpr int kCoinsPerFind = 5;
    SavedRound round = sampleRound();
    round.targetsFound = 0;
    round.targetGoal = 65535;  // far above the saves a trial makes
    PlayerRecord::sharedPlayerRecord()->coins = 0;
    // The starting round and 0 coins are saved, then the manager is purged so each forked trial
    // loads them from disk.
    ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, round));
    ASSERT_TRUE(PlayerRecord::sharedPlayerRecord()->save());
    PlayerRecordManager::purgeSharedManager();
    std::srand(23);
    int lastSeen = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int finished = 0;
        ASSERT_NO_FATAL_FAILURE(testsupport::killWhileSaving(
            [] {
                PlayerRecordManager::createSharedManager();
                return [] {
                    PlayerRecord& record = *PlayerRecord::sharedPlayerRecord();
                    SavedRound next = SavedRounds::waitingFor(kStoryMode).round;
                    ++next.targetsFound;  // one more find, paid as it is made
                    // The object count cycles from 1 to 40 with the find count (for example, 6
                    // finds give 7 objects), so each save writes a record of a different size.
                    next.objects.resize(static_cast<std::size_t>(next.targetsFound % 40) + 1, next.objects.front());
                    record.coins += kCoinsPerFind;
                    return SavedRounds::keepRound(kStoryMode, next) && record.save();
                };
            },
            finished));

        PlayerRecordManager::createSharedManager();
        const RoundRecord::Contents read = SavedRounds::waitingFor(kStoryMode);
        ASSERT_EQ(read.kind, Kind::Round) << "trial " << trial;
        // The invariant under test: coins always equal finds times 5. For example, 3 surviving
        // finds must come with exactly 15 coins.
        ASSERT_EQ(PlayerRecord::sharedPlayerRecord()->coins, read.round.targetsFound * kCoinsPerFind)
            << "trial " << trial;
        // Completed saves are never lost: the find count grows by at least the number of saves the
        // trial finished.
        ASSERT_GE(read.round.targetsFound, lastSeen + finished) << "trial " << trial;
        lastSeen = read.round.targetsFound;
        PlayerRecordManager::purgeSharedManager();
    }
    // Leaves a shared manager in place, as after the other tests, for TearDown to purge.
    PlayerRecordManager::createSharedManager();
}
