#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SaveCodec.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Brivel;
using namespace foundationtest;
using Protocol::ByteBuffer;
using Source = PlayerRecord::SaveSource;

namespace {

// The ids of the kinds' missions the text below holds.
constexpr int kCoinsId = missionIdOf(kCoinLevelMission);
constexpr int kBuyId = missionIdOf(kItemsBoughtMission);

constexpr const char* kMissions =
    "missionID 3 talkId coin paramBase 10 ParamFlag 1 title Coins description Get_%d\n"
    "missionID 7 talkId item paramBase 2 ParamFlag 1 title Buy description Buy_%d\nEnd\n";

std::string encoded(const ByteBuffer& buffer) {
    std::vector<unsigned char> out(encodedSaveSizeBound(buffer.data(), buffer.length()));
    std::size_t count = 0;
    encodeSaveData(buffer.data(), buffer.length(), out.data(), &count);
    return std::string(out.begin(), out.begin() + static_cast<long>(count));
}

void writeProfile(const std::string& fileName, const ByteBuffer& buffer) {
    writeFile(documentsFile(fileName), encoded(buffer));
}

PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }

// Without the power to read any file whatever its mode, which a test run as root has: a file
// of mode 0 cannot be read. Capabilities are the thread's; the test's thread loads.
class WithoutFileOverride {
public:
    WithoutFileOverride() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    ~WithoutFileOverride() { syscall(SYS_capset, &header_, saved_); }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

void reload() {
    PlayerRecordManager::purgeSharedManager();
    PlayerRecordManager::createSharedManager();
}

class PlayerRecordFileTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        MissionManager::createSharedManager();
        MissionManager::sharedManager()->loadMissionText(kMissions);
    }

    testsupport::CallRecorder services;
};

void expectDefaults(const PlayerRecord& r) {
    EXPECT_EQ(r.name, "NoName");
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.coins, 500);
    EXPECT_EQ(r.eyeItems, 5);
    EXPECT_EQ(r.broomItems, 5);
    EXPECT_EQ(r.clockItems, 5);
    EXPECT_EQ(r.bombItems, 5);
    EXPECT_EQ(r.rebornItems, 3);
    EXPECT_TRUE(r.musicOn);
    EXPECT_TRUE(r.effectsOn);
    EXPECT_EQ(r.bigLevelProgress, std::vector<int>{1});
    EXPECT_EQ(r.crowns, std::vector<int>(7, 3));
    EXPECT_TRUE(r.skills.empty());
    EXPECT_TRUE(r.firstRun);
}

// Little-endian words and length-prefixed texts, written out by hand.
class Expected {
public:
    Expected& i32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
    Expected& byte(unsigned char value) {
        bytes.push_back(value);
        return *this;
    }
    Expected& text(const std::string& value) {
        i32(static_cast<std::int32_t>(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
        return *this;
    }
    std::vector<unsigned char> bytes;
};

}  // namespace

TEST_F(PlayerRecordFileTest, NoFileGivesTheDefaultsOnAFirstRun) {
    PlayerRecordManager::createSharedManager();
    expectDefaults(record());
    EXPECT_EQ(record().loadedFrom(), Source::None);
    EXPECT_FLOAT_EQ(record().tuning.roundTime, 60.0f);
}

TEST_F(PlayerRecordFileTest, TheFileHoldsTheSectionsInOrderByteForByte) {
    PlayerRecordManager::createSharedManager();
    PlayerRecord& r = record();
    r.name = "Al";
    r.character = 2;
    r.exp = 9;
    r.languageIndex = 1;
    r.crowns = {0, 1};
    r.skills = {{4, 2}};
    r.unlockedCharacters = {2};
    r.bigLevelProgress = {2, 1};
    r.roundsPlayed = 6;
    r.stringMap = {{"k", "v"}};
    MissionManager::sharedManager()->addActiveMission(*MissionManager::sharedManager()->findMissionInfo(kBuyId));
    MissionManager::sharedManager()->savedValue = 5;

    Expected e;
    e.text("Al").i32(2).i32(1).i32(9).i32(1).i32(1).i32(0).i32(0).i32(500);
    e.i32(5).i32(5).i32(5).i32(5).i32(3).i32(0);                // items, reborns, spins
    e.byte(1).byte(1);                                           // music, effects
    e.i32(0).i32(0).i32(0).i32(0).i32(0);                       // endless ... bonus record
    e.byte(0).byte(0).byte(1).byte(0).byte(1);                  // flags, firstRun as 0
    e.i32(1);                                                    // language
    e.i32(2).i32(0).i32(1);                                      // crowns
    e.i32(1).i32(4).i32(2);                                      // skills
    e.i32(1).i32(2);                                             // characters
    e.i32(1).i32(kBuyId).i32(5);                                 // missions, saved value
    e.i32(2).i32(2).i32(1);                                      // big-level progress
    e.i32(6).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);  // counters
    e.i32(1).text("k").byte(1).text("v");                       // string map
    const ByteBuffer buffer = r.buildSaveBuffer();
    EXPECT_EQ(std::vector<unsigned char>(buffer.data(), buffer.data() + buffer.length()), e.bytes);
}

TEST_F(PlayerRecordFileTest, EverySavedFieldRoundTrips) {
    PlayerRecordManager::createSharedManager();
    PlayerRecord& r = record();
    r.name = "Zoë";
    r.character = 4;
    r.level = 12;
    r.exp = 33;
    r.bigLevel = 3;
    r.levelIndex = 7;
    r.runStars = 5;
    r.playSeconds = 4000;
    r.coins = 1234;
    r.eyeItems = 1;
    r.broomItems = 2;
    r.clockItems = 3;
    r.bombItems = 4;
    r.rebornItems = 6;
    r.spins = 8;
    r.musicOn = false;
    r.effectsOn = false;
    r.skills = {{0, 3}, {4, 2}, {14, 8}};
    r.unlockedCharacters = {3, 1, 4};
    r.bigLevelProgress = {7, 2, 1};
    r.crowns = {2, 1, 0, 3, 3, 3, 1};
    r.endlessRecord = 99;
    r.winStreak = 4;
    r.reserved = -5;
    r.guideStep = 3;
    r.bonusRecord = 77;
    r.gamblingGuideShown = true;
    r.tutorialOfferPending = false;
    r.beginnerHintPending = true;
    r.bonusHelpPending = false;
    r.stringMap = {{"round curlv", "1"}, {"moved edlv", ""}};  // notes the game writes: others go as it loads
    r.roundsPlayed = 11;
    r.correctFinds = 12;
    r.obstaclesTapped = 13;
    r.doubleRounds = 14;
    r.eyeItemsUsed = 15;
    r.boxesOpened = 16;
    r.roundsWon = 17;
    r.endlessRounds = 18;
    r.clockItemsUsed = 19;
    r.languageIndex = 2;
    MissionManager::sharedManager()->addActiveMission(*MissionManager::sharedManager()->findMissionInfo(kCoinsId));
    MissionManager::sharedManager()->savedValue = 42;
    ASSERT_TRUE(r.save());
    EXPECT_FALSE(r.firstRun);

    PlayerRecordManager::purgeSharedManager();
    MissionManager::sharedManager()->restoreSavedMissions({});
    PlayerRecordManager::createSharedManager();
    const PlayerRecord& l = record();
    EXPECT_EQ(l.loadedFrom(), Source::SaveFile);
    EXPECT_EQ(l.name, "Zoë");
    EXPECT_EQ(l.character, 4);
    EXPECT_EQ(l.level, 12);
    EXPECT_EQ(l.exp, 33);
    EXPECT_EQ(l.bigLevel, 3);
    EXPECT_EQ(l.levelIndex, 7);
    EXPECT_EQ(l.runStars, 5);
    EXPECT_EQ(l.playSeconds, 4000);
    EXPECT_EQ(l.coins, 1234);
    EXPECT_EQ(l.eyeItems, 1);
    EXPECT_EQ(l.broomItems, 2);
    EXPECT_EQ(l.clockItems, 3);
    EXPECT_EQ(l.bombItems, 4);
    EXPECT_EQ(l.rebornItems, 6);
    EXPECT_EQ(l.spins, 8);
    EXPECT_FALSE(l.musicOn);
    EXPECT_FALSE(l.effectsOn);
    EXPECT_EQ(l.skills, (std::vector<PlayerRecord::SkillEntry>{{0, 3}, {4, 2}, {14, 8}}));
    EXPECT_EQ(l.unlockedCharacters, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(l.bigLevelProgress, (std::vector<int>{7, 2, 1}));
    EXPECT_EQ(l.crowns, (std::vector<int>{2, 1, 0, 3, 3, 3, 1}));
    EXPECT_EQ(l.endlessRecord, 99);
    EXPECT_EQ(l.winStreak, 4);
    EXPECT_EQ(l.reserved, -5);
    EXPECT_EQ(l.guideStep, 3);
    EXPECT_EQ(l.bonusRecord, 77);
    EXPECT_TRUE(l.gamblingGuideShown);
    EXPECT_FALSE(l.firstRun);
    EXPECT_FALSE(l.tutorialOfferPending);
    EXPECT_TRUE(l.beginnerHintPending);
    EXPECT_FALSE(l.bonusHelpPending);
    EXPECT_EQ(l.stringMap, (std::map<std::string, std::string>{{"round curlv", "1"}, {"moved edlv", ""}}));
    EXPECT_EQ(l.roundsPlayed, 11);
    EXPECT_EQ(l.correctFinds, 12);
    EXPECT_EQ(l.obstaclesTapped, 13);
    EXPECT_EQ(l.doubleRounds, 14);
    EXPECT_EQ(l.eyeItemsUsed, 15);
    EXPECT_EQ(l.boxesOpened, 16);
    EXPECT_EQ(l.roundsWon, 17);
    EXPECT_EQ(l.endlessRounds, 18);
    EXPECT_EQ(l.clockItemsUsed, 19);
    EXPECT_EQ(l.languageIndex, 0);  // the platform's language, not the file's
    EXPECT_NE(MissionManager::sharedManager()->findActiveMission(kCoinsId), nullptr);
    EXPECT_EQ(MissionManager::sharedManager()->savedValue, 42);
    EXPECT_FLOAT_EQ(l.tuning.roundTime, 5 * 2 + 60 + 10.0f);  // skill 4, then character 4
}

TEST_F(PlayerRecordFileTest, LoadingMendsShortListsRepeatedSkillsAndCompletedBigLevels) {
    PlayerRecordManager::createSharedManager();
    record().crowns = {0, 1, 2};
    record().skills = {{4, 2}, {4, 5}, {1, 1}};
    record().bigLevelProgress = {3};
    ASSERT_TRUE(record().save());
    reload();
    EXPECT_EQ(record().crowns, (std::vector<int>{0, 1, 2, 3, 3, 3, 3}));
    EXPECT_EQ(record().skills, (std::vector<PlayerRecord::SkillEntry>{{1, 1}, {4, 5}}));
    EXPECT_EQ(record().bigLevelProgress, (std::vector<int>{3, 1}));
}

TEST_F(PlayerRecordFileTest, SavingKeepsThePreviousFileAsTheBackup) {
    PlayerRecordManager::createSharedManager();
    record().coins = 1;
    ASSERT_TRUE(record().save());
    EXPECT_FALSE(exists(documentsFile("player.bk")));  // nothing whole to keep yet
    const std::string first = readFile(documentsFile("player.rd"));
    record().coins = 2;
    ASSERT_TRUE(record().save());
    EXPECT_EQ(readFile(documentsFile("player.bk")), first);
    EXPECT_NE(readFile(documentsFile("player.rd")), first);
}

TEST_F(PlayerRecordFileTest, AnEmptyMissingOrUnreadableFileFallsBackToAWholeBackup) {
    PlayerRecordManager::createSharedManager();
    record().name = "Backed up";
    const ByteBuffer whole = record().buildSaveBuffer();
    PlayerRecordManager::purgeSharedManager();

    const std::string current = documentsFile("player.rd");
    struct Case {
        const char* name;
        std::function<void()> make;
        int lines;  // saying why the file is not used
    };
    const Case cases[] = {
        {"empty", [&] { writeFile(current, ""); }, 1},
        {"missing", [] {}, 0},
        {"a FIFO, which would block a reader", [&] { ASSERT_EQ(mkfifo(current.c_str(), 0600), 0); }, 1},
        {"a directory", [&] { ASSERT_TRUE(std::filesystem::create_directory(current)); }, 1},
    };
    for (const Case& c : cases) {
        removeProfileFiles();
        c.make();
        writeProfile("player.bk", whole);
        testsupport::LogCapture log;
        PlayerRecordManager::createSharedManager();
        EXPECT_EQ(log.count("profile", "'player.rd'"), c.lines) << c.name << "\n" << log.text();
        EXPECT_EQ(record().loadedFrom(), Source::Backup) << c.name;
        EXPECT_EQ(record().name, "Backed up") << c.name;
        EXPECT_FALSE(record().firstRun) << c.name;
        PlayerRecordManager::purgeSharedManager();
    }
    removeProfileFiles();
}

TEST_F(PlayerRecordFileTest, AFileThatEndsEarlyKeepsNothingHalfRead) {
    PlayerRecordManager::createSharedManager();
    record().name = "Cut";
    record().coins = 7;
    MissionManager::sharedManager()->addActiveMission(*MissionManager::sharedManager()->findMissionInfo(kBuyId));
    const ByteBuffer whole = record().buildSaveBuffer();
    PlayerRecordManager::purgeSharedManager();
    MissionManager::sharedManager()->restoreSavedMissions({{kCoinsId}, 0});

    for (std::uint32_t length = 0; length < whole.length(); ++length) {
        removeProfileFiles();
        writeProfile("player.rd", ByteBuffer::fromBytes(whole.data(), length));
        PlayerRecordManager::createSharedManager();
        expectDefaults(record());
        EXPECT_EQ(record().loadedFrom(), Source::None);
        // The missions of the cut file are not taken either.
        EXPECT_NE(MissionManager::sharedManager()->findActiveMission(kCoinsId), nullptr);
        EXPECT_EQ(MissionManager::sharedManager()->findActiveMission(kBuyId), nullptr);
        PlayerRecordManager::purgeSharedManager();
        MissionManager::sharedManager()->restoreSavedMissions({{kCoinsId}, 0});
    }
}

TEST_F(PlayerRecordFileTest, AShortFileFallsBackAndNeverOverwritesAGoodBackup) {
    PlayerRecordManager::createSharedManager();
    record().name = "Good";
    const ByteBuffer whole = record().buildSaveBuffer();
    PlayerRecordManager::purgeSharedManager();
    removeProfileFiles();

    writeProfile("player.rd", ByteBuffer::fromBytes(whole.data(), whole.length() / 2));
    writeProfile("player.bk", whole);
    const std::string backup = readFile(documentsFile("player.bk"));
    PlayerRecordManager::createSharedManager();
    EXPECT_EQ(record().loadedFrom(), Source::Backup);
    EXPECT_EQ(record().name, "Good");
    record().coins = 9;
    ASSERT_TRUE(record().save());
    EXPECT_EQ(readFile(documentsFile("player.bk")), backup);
    reload();
    EXPECT_EQ(record().loadedFrom(), Source::SaveFile);
    EXPECT_EQ(record().coins, 9);
}

TEST_F(PlayerRecordFileTest, CorruptFilesNeverCrashAndFallBackToDefaults) {
    std::srand(5);
    for (int trial = 0; trial < 200; ++trial) {
        removeProfileFiles();
        std::string noise(static_cast<std::size_t>(std::rand() % 300), '\0');
        for (char& c : noise) c = static_cast<char>(std::rand());
        writeFile(documentsFile("player.rd"), noise);
        writeFile(documentsFile("player.bk"), noise.substr(0, noise.size() / 2));
        PlayerRecordManager::createSharedManager();
        if (record().loadedFrom() == Source::None) {
            EXPECT_TRUE(record().firstRun);
        }
        PlayerRecordManager::purgeSharedManager();
    }
    removeProfileFiles();
    writeFile(documentsFile("player.rd"), std::string(100000, 'x'));  // too large to be one
    PlayerRecordManager::createSharedManager();
    EXPECT_EQ(record().loadedFrom(), Source::None);
}

TEST_F(PlayerRecordFileTest, AFailedSaveIsReportedAndChangesNothing) {
    PlayerRecordManager::createSharedManager();
    fs::create_directories(documentsFile("player.rd") / "blocked");  // rename cannot replace it
    record().coins = 77;
    EXPECT_FALSE(record().save());
    EXPECT_TRUE(record().firstRun);
    EXPECT_EQ(record().coins, 77);
    PlayerRecordManager::purgeSharedManager();
    fs::remove_all(documentsFile("player.rd"));
}

// One flipped bit anywhere in the file is caught, by the checksum or, in the trailer's tag, by the
// shape an older file without a trailer would have: the backup is loaded and stays whole through
// the next save.
TEST_F(PlayerRecordFileTest, AFlippedBitIsCaughtAndNeverReplacesTheBackup) {
    PlayerRecordManager::createSharedManager();
    record().coins = 1;
    const std::string backup = PlayerRecordFile::encode(record().buildSaveBuffer());
    record().coins = 2;
    const std::string good = PlayerRecordFile::encode(record().buildSaveBuffer());
    PlayerRecordManager::purgeSharedManager();

    int caught = 0;
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        writeFile(documentsFile("player.rd"), flipped);
        writeFile(documentsFile("player.bk"), backup);
        testsupport::LogCapture log;
        PlayerRecordManager::createSharedManager();
        if (record().loadedFrom() == Source::Backup) {
            ++caught;
            EXPECT_EQ(record().coins, 1) << "bit " << bit;
            EXPECT_EQ(log.count("profile", "damaged"), 1) << "bit " << bit;
            ASSERT_TRUE(record().save());
            EXPECT_EQ(readFile(documentsFile("player.bk")), backup) << "bit " << bit;
        } else {
            ASSERT_EQ(record().loadedFrom(), Source::SaveFile) << "bit " << bit;
            EXPECT_EQ(record().coins, 2) << "bit " << bit;
        }
        PlayerRecordManager::purgeSharedManager();
    }
    EXPECT_EQ(caught, static_cast<int>(good.size()) * 8);
}

TEST_F(PlayerRecordFileTest, AFileThatCannotBeReadIsNeverSavedOver) {
    PlayerRecordManager::createSharedManager();
    record().name = "Kept";
    const std::string whole = PlayerRecordFile::encode(record().buildSaveBuffer());
    PlayerRecordManager::purgeSharedManager();

    struct Case {
        const char* unreadable;
        const char* readable;  // or null
        Source expected;
    };
    for (const Case& c : {Case{"player.rd", "player.bk", Source::Backup},
                          Case{"player.bk", nullptr, Source::None}}) {
        removeProfileFiles();
        writeFile(documentsFile(c.unreadable), whole);
        ASSERT_EQ(chmod(documentsFile(c.unreadable).c_str(), 0), 0);
        if (c.readable != nullptr) writeFile(documentsFile(c.readable), whole);
        {
            const WithoutFileOverride noOverride;
            testsupport::LogCapture log;
            PlayerRecordManager::createSharedManager();
            EXPECT_EQ(record().loadedFrom(), c.expected) << c.unreadable;
            EXPECT_EQ(log.count("profile", "will not be saved over"), 1) << log.text();
            record().coins = 3;
            EXPECT_FALSE(record().save()) << c.unreadable;
            EXPECT_EQ(log.lines().size(), 1u) << log.text();
            PlayerRecordManager::purgeSharedManager();
        }
        EXPECT_EQ(readFile(documentsFile(c.unreadable)), whole) << c.unreadable;
        EXPECT_EQ(exists(documentsFile("player.rd")), c.readable != nullptr || c.unreadable == std::string("player.rd"));
    }
}

TEST_F(PlayerRecordFileTest, StartUpSweepsTheBackupLinkOfAKilledSave) {
    writeFile(documentsFile("player.bk.new"), "left by a kill");
    testsupport::LogCapture log;
    PlayerRecordManager::createSharedManager();
    EXPECT_FALSE(exists(documentsFile("player.bk.new")));
    EXPECT_EQ(log.count("files", "player.bk.new"), 1);
}

TEST_F(PlayerRecordFileTest, OnlyTheManagersPurgeSavesNotTheRecordsEnd) {
    PlayerRecordManager::createSharedManager();
    record().coins = 5;
    delete PlayerRecordManager::sharedManager();
    EXPECT_FALSE(exists(documentsFile("player.rd")));

    PlayerRecordManager::createSharedManager();
    record().coins = 6;
    PlayerRecordManager::purgeSharedManager();
    PlayerRecordManager::createSharedManager();
    EXPECT_EQ(record().coins, 6);
}

// What lies where the profile goes, or a data directory taken away while the game runs, is said
// in one clear line for the whole run; where the game can mend it (a link to nothing, a missing
// directory), the next save does.
TEST_F(PlayerRecordFileTest, WhatStandsInTheProfilesWayIsSaidOnceForTheWholeRun) {
    PlayerRecordManager::createSharedManager();
    record().name = "Kept";
    const std::string whole = PlayerRecordFile::encode(record().buildSaveBuffer());
    PlayerRecordManager::purgeSharedManager();

    struct Case {
        const char* name;
        std::function<void()> before;  // before the profile loads
        std::function<void()> after;   // after it loads, before it saves
        Source source;
        bool saved;
    };
    const Case cases[] = {
        {"a directory named player.rd", [] { fs::create_directories(documentsFile("player.rd") / "inside"); }, [] {},
         Source::Backup, false},
        {"a link named player.rd to nothing",
         [] { fs::create_symlink(dataDirectory() / "gone", documentsFile("player.rd")); }, [] {}, Source::Backup, true},
        {"the data directory removed while the game runs", [] {}, [] { fs::remove_all(dataDirectory()); },
         Source::Backup, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeProfileFiles();
        c.before();
        writeFile(documentsFile("player.bk"), whole);
        testsupport::LogCapture log;
        PlayerRecordManager::createSharedManager();
        EXPECT_EQ(record().loadedFrom(), c.source);
        EXPECT_EQ(record().name, "Kept");
        c.after();
        for (int save = 0; save < 3; ++save) EXPECT_EQ(record().save(), c.saved);
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        PlayerRecordManager::purgeSharedManager();
        if (c.saved) {
            reload();
            EXPECT_EQ(record().loadedFrom(), Source::SaveFile);
            PlayerRecordManager::purgeSharedManager();
        }
        fs::remove_all(documentsFile("player.rd"));
    }
}
