// The largest profile the game can write, made of what the game itself holds at its largest, is
// written by a save and read back whole by a new start: the running rounds of both round kinds on
// the largest board any big level has on any device, every object of the smallest block kept
// (spent, but the one the eye shows), its values laid out as the game lays them and spread so that
// the save codec packs them worst, the results kept, every note the profile takes at its largest
// value. The notes kept for the rounds at the largest their readers take save within the bound
// too. And a save past the bound writes nothing: the files keep the last profile that reads back.

#include "engine/base/CCGeometry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/PlayerRecordMissions.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/SaveFileSeal.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/RoundRecord.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RoundStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Brivel;

namespace {

constexpr const char* kDevices[] = {"phone", "phone4", "tablet"};
// The most runs of the save codec an object's record can make: its cell (two bytes, then a run of
// zeros), its block's width and height (a byte and a run of zeros each), five floats, the mirror
// flag, its record's position (as the cell) and the spent flag.
constexpr std::size_t kMostRunsPerObject = 3 + 2 + 2 + 5 * 4 + 1 + 3 + 1;

// A board's grid and the smallest block an object takes on it.
struct Board {
    int columns = 0;
    int rows = 0;
    int leastBlockCells = 0;
    float cellPoints = 0.0f;  // the edge of a cell on its device
};

// The byte of the value the record lays out at `shift` bits.
std::uint8_t byteAt(std::uint32_t value, int shift) { return static_cast<std::uint8_t>(value >> shift); }

// The float a few units in the last place from `value` whose low bytes, as the record lays them
// out, repeat neither their neighbours nor the byte laid before it: no run the codec could pack
// (the exponent's bytes are the value's own). The byte before the next field is its last one.
float spreadForPacking(float value, std::uint8_t& before) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    auto low = byteAt(bits, 0);
    auto next = byteAt(bits, 8);
    if (next == byteAt(bits, 16)) next ^= 1;
    while (low == before || low == next) ++low;
    bits = (bits & 0xFFFF0000u) | static_cast<std::uint32_t>(next) << 8 | low;
    std::memcpy(&value, &bits, sizeof value);
    before = byteAt(bits, 24);
    return value;
}

// A missions' section of the ids listed, repeated as often as a crafted file likes.
class ListedMissions : public PlayerRecordMissions {
public:
    SavedMissions listed;

    SavedMissions savedMissions() const override { return listed; }
    void restoreSavedMissions(const SavedMissions&) override {}
    bool knowsMission(int) const override { return true; }
    bool checkMission(MissionKind, int) override { return false; }
};

class LargestProfileTest : public testsupport::RoundStage {
protected:
    static PlayerRecord& profile() { return *PlayerRecord::sharedPlayerRecord(); }

    // The board of the round type as the round scene builds it for the profile's big level.
    Board boardOf(RoundType type) {
        engine2d::CCDirector::sharedDirector()->replaceScene(MainGameState::scene(type));
        run(2.2);  // the grid is laid as the round sets up
        const auto* world = dynamic_cast<const GameWorld*>(
            findNode([](engine2d::CCNode* node) { return dynamic_cast<GameWorld*>(node) != nullptr; }));
        EXPECT_NE(world, nullptr);
        if (world == nullptr) return {};
        // The shorter edge of a picture's block is at least a cell, the longer one the least size class.
        return {world->columns(), world->rows(), gLayoutMetrics.minObjectCells,
                static_cast<float>(gLayoutMetrics.cellSize)};
    }

    static Board larger(const Board& a, const Board& b) {
        return a.columns * a.rows / a.leastBlockCells >= b.columns * b.rows / b.leastBlockCells ? a : b;
    }

    // The library's longest tags, at most three, longest first.
    static std::vector<std::string> longestTags() {
        std::vector<std::string> tags;
        const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
        for (int position = 0; position < library->objectCount(); ++position) {
            const ObjectInfo* record = library->getObjectInfo(position);
            if (record != nullptr) tags.insert(tags.end(), record->firstTags.begin(), record->firstTags.end());
        }
        std::sort(tags.begin(), tags.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        tags.resize(std::min<std::size_t>(tags.size(), 3));
        return tags;
    }

    // A running round on the board, every block of the least size any picture takes (a picture
    // twice as long as it is wide takes it; the records are the library's, whatever their own
    // sizes), each object kept spent but the one the eye shows.
    // Each object is placed as the game places one (its block's centre jittered, its drawn size
    // scaled at random, a turn of up to 15 degrees, flipped or mirrored at times, no record beside
    // itself), with the values spread so that the codec packs the record worst: none of its bytes
    // repeats the one before where a value's lowest bits or the choice of record can help it.
    static SavedRound fullRound(const Board& board, int goal, std::mt19937& random) {
        SavedRound round;
        round.state = kRoundPaused;
        round.targetGoal = goal;
        round.targetsFound = goal - 1;
        std::vector<const ObjectInfo*> records;
        const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
        for (int position = 0; position < library->objectCount(); ++position) {
            if (const ObjectInfo* record = library->getObjectInfo(position)) records.push_back(record);
        }
        EXPECT_GE(records.size(), 2u) << "no record beside itself";
        if (records.size() < 2) return round;
        const auto between = [&random](float least, float most) {
            return std::uniform_real_distribution<float>(least, most)(random);
        };
        const auto chance = [&random](int percent) {
            return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
        };
        std::uniform_int_distribution<std::size_t> anyRecord(0, records.size() - 1);
        const float cell = board.cellPoints;
        const int width = board.leastBlockCells;
        for (int row = 0; row < board.rows; ++row) {
            for (int column = 0; column + width <= board.columns; column += width) {
                SavedObject object;
                object.cell = column + board.columns * row;
                object.width = width;
                object.height = 1;
                std::uint8_t before = 0;  // the height's last byte
                const float jitter = cell * 0.05f;
                const float x = (static_cast<float>(column) + width * 0.5f) * cell;
                object.x = spreadForPacking(x + between(-jitter, jitter), before);
                object.y = spreadForPacking((static_cast<float>(row) + 0.5f) * cell + between(-jitter, jitter), before);
                const int left = round.objects.empty() || column == 0 ? -1 : round.objects.back().record;
                const ObjectInfo* record = nullptr;
                object.mirrored = chance(30);
                for (int draw = 0; draw < 16; ++draw) {
                    record = records[anyRecord(random)];
                    const auto position = static_cast<std::uint32_t>(record->position);
                    const bool packsWorst = byteAt(position, 0) != static_cast<std::uint8_t>(object.mirrored) &&
                                            byteAt(position, 0) != byteAt(position, 8) && position > 0xFF;
                    if (record->position != left && (packsWorst || draw >= 8)) break;
                }
                object.record = record->position;
                object.mirrored = object.mirrored && !record->neverMirrored && record->kind != ObjectInfo::kBomb &&
                                  record->kind != ObjectInfo::kBox;
                const float scale = between(0.95f, 1.05f) * record->sizeFactor;
                const engine2d::CCSize drawn =
                    record->fitSize(engine2d::CCSize(static_cast<float>(width) * cell * scale, cell * scale));
                object.drawnWidth = spreadForPacking(drawn.width, before);
                object.drawnHeight = spreadForPacking(drawn.height, before);
                const bool flipped = !record->neverTurned && chance(10);
                object.angle = spreadForPacking(between(-15.0f, 15.0f) + (flipped ? 180.0f : 0.0f), before);
                object.spent = true;
                round.objects.push_back(object);
            }
        }
        round.objects.back().spent = false;
        round.eyeCell = round.objects.back().cell;
        std::uint8_t clocks = 0;
        round.bossClock = spreadForPacking(between(3000.0f, 3600.0f), clocks);
        round.timeLeft = spreadForPacking(between(3000.0f, 3600.0f), clocks);
        round.startTime = spreadForPacking(between(3000.0f, 3600.0f), clocks);
        round.elapsedSeconds = spreadForPacking(between(3000.0f, 3600.0f), clocks);
        round.coinsCollected = round.correctFinds = round.wrongTaps = 999999;
        for (const std::string& tag : longestTags()) round.slots.emplace_back(tag, 15);
        round.slots.resize(3, {std::string(), 0});
        round.targetsCompleting = 1;
        round.stageBonusesOwed = 3;
        round.bombsTapped = round.boxesOpened = 999999;
        return round;
    }

    static PendingResult largestResult(int kind) {
        PendingResult result;
        result.kind = kind;
        result.won = true;
        result.coins = result.exp = 9999999;
        result.extra = kind == kStoryResult ? 2 : 9999999;
        return result;
    }

    // A running round the reader takes at its largest: its most objects, each field as wide as
    // the reader lets it be and drawn at random, so that few bytes repeat the one before (an
    // int's high zero bytes excepted), and the longest tags.
    static SavedRound largestReadableRound(int goal, std::mt19937& random) {
        const auto any = [&random](int least, int most) { return std::uniform_int_distribution<int>(least, most)(random); };
        const auto between = [&random](float least, float most) {
            return std::uniform_real_distribution<float>(least, most)(random);
        };
        SavedRound round;
        round.state = kRoundPaused;
        round.targetGoal = goal;
        round.targetsFound = goal - 1;
        for (int i = 0; i < RoundRecord::kMostObjects; ++i) {
            SavedObject object;
            object.cell = any(0x101, 0xFFFF);
            object.width = any(1, 255);
            object.height = any(1, 255);
            object.x = between(-99999.0f, 99999.0f);
            object.y = between(-99999.0f, 99999.0f);
            object.drawnWidth = between(1.0f, 4095.0f);
            object.drawnHeight = between(1.0f, 4095.0f);
            object.angle = between(-359.0f, 359.0f);
            object.mirrored = any(0, 1) == 1;
            object.record = any(1 << 24, 0x7FFFFFFF);
            object.spent = any(0, 1) == 1;
            round.objects.push_back(object);
        }
        round.bossClock = between(1.0f, 999999.0f);
        round.timeLeft = between(1.0f, 999999.0f);
        round.startTime = between(1.0f, 999999.0f);
        round.elapsedSeconds = between(1.0f, 999999.0f);
        round.coinsCollected = any(1 << 16, 999999);
        round.correctFinds = any(1 << 16, 999999);
        round.wrongTaps = any(1 << 16, 999999);
        for (const char letter : {'a', 'b', 'c'}) round.slots.emplace_back(std::string(256, letter), any(0x101, 9999));
        round.targetsCompleting = 1;
        round.stageBonusesOwed = any(0x101, 65535);
        round.bombsTapped = any(1 << 16, 999999);
        round.boxesOpened = any(1 << 16, 999999);
        round.eyeCell = any(0x101, 0xFFFF);
        return round;
    }

    // Every field and note of the profile at its largest, the two rounds kept.
    void fillProfile(const Board& story, const Board& endless) {
        PlayerRecord& record = profile();
        // Ten characters of four bytes each, all a name takes.
        record.name.assign("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                           "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
        record.level = 1000000000;
        record.guideStep = 3;
        record.skills.clear();
        for (int type = 0; type < SkillTable::kSkillTypeCount; ++type) record.skills.push_back({type, SkillTable::kMaxSkillLevel});
        record.unlockedCharacters.clear();
        for (int character = 1; character <= 11; ++character) record.unlockedCharacters.push_back(character);
        record.bigLevelProgress.assign(kBigLevelCount, kBigLevelCount);
        record.crowns.assign(kBigLevelCount, 2);
        MissionManager* missions = MissionManager::sharedManager();
        const std::vector<MissionInfo>& templates = missions->templates();
        // As many as are ever active: a load keeps no more.
        const std::size_t active = std::min<std::size_t>(templates.size(), MissionManager::kMaxActiveMissions);
        for (std::size_t i = 0; i < active; ++i) ASSERT_TRUE(missions->addActiveMission(templates[i]));

        auto& notes = record.stringMap;
        const std::string most = "1000000000";
        notes[profilenotes::kLevelUpsOwed] = "999999999";
        notes[profilenotes::kRebornBonusOwed] = "1";
        notes[profilenotes::kGuideGift] = std::to_string(record.guideStep);
        notes[profilenotes::kEndlessCount] = most;
        NextGameBuffs::Counters counters;
        counters.fill(NextGameBuffs::kMostCount);
        notes[profilenotes::kNextRoundBuffs] = NextGameBuffs::format(counters);
        for (const char* key : kCountersNotedInProfile) notes[profilenotes::count(key)] = most;
        for (const char* flag : kFlagsGivenInProfile) notes[profilenotes::given(flag)] = "1";
        std::mt19937 random(20261216);
        ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, fullRound(story, 20, random)));
        ASSERT_TRUE(SavedRounds::keepRound(kEndlessMode, fullRound(endless, 65535, random)));
        ASSERT_TRUE(SavedRounds::keepResult(largestResult(kStoryResult)));
        ASSERT_TRUE(SavedRounds::keepResult(largestResult(kEndlessResult)));
        for (const char* file : {"curlv", "edlv"}) {
            RoundRecord::Contents moved;
            moved.kind = RoundRecord::Contents::Kind::Result;
            moved.result = largestResult(kStoryResult);
            notes[profilenotes::moved(file)] = RoundRecord::fingerprint(moved);
        }
    }

    // A new start on the data directory as the last save left it.
    void startAgain() {
        quit();
        launch();
    }
};

}  // namespace

TEST_F(LargestProfileTest, TheLargestProfileTheGameWritesReadsBackWholeInANewStart) {
    Board story;
    Board endless;
    for (const char* device : kDevices) {
        SCOPED_TRACE(device);
        quit();
        options = {"--device", device};
        launch();
        profile().bigLevel = kBigLevelCount;
        profile().bigLevelProgress.assign(kBigLevelCount, 1);
        const Board storyHere = boardOf(RoundType::kStoryRound);
        const Board endlessHere = boardOf(RoundType::kEndlessRound);
        story = story.leastBlockCells > 0 ? larger(story, storyHere) : storyHere;
        endless = endless.leastBlockCells > 0 ? larger(endless, endlessHere) : endlessHere;
    }
    ASSERT_GT(story.columns * story.rows, 0);
    ASSERT_GT(endless.columns * endless.rows, 0);
    // No round keeps itself over the profile built below.
    engine2d::CCDirector::sharedDirector()->replaceScene(engine2d::CCScene::create());
    frames(2);

    ASSERT_NO_FATAL_FAILURE(fillProfile(story, endless));
    ASSERT_TRUE(profile().save());
    const Protocol::ByteBuffer written = profile().buildSaveBuffer();
    const auto bytes = std::filesystem::file_size(dataDirectory() / PlayerRecordFile::kSaveFileName);
    std::printf("the largest profile: a story board of %d x %d cells, an endless one of %d x %d, blocks of %d "
                "cells: %u bytes of record, %ju bytes of file; the bound is %zu bytes of record\n",
                story.columns, story.rows, endless.columns, endless.rows, story.leastBlockCells,
                static_cast<unsigned>(written.length()), static_cast<std::uintmax_t>(bytes),
                PlayerRecordFile::kMostProfileRecordBytes);
    EXPECT_LE(written.length() + written.length() * std::size_t{3} / 4, PlayerRecordFile::kMostProfileRecordBytes)
        << "the bound leaves more than three quarters of the largest profile again";
    const std::size_t beside = written.length() - profile().keptRoundBytes();
    std::printf("beside its kept rounds: %zu bytes; the budget is %zu\n", beside,
                PlayerRecordFile::kMostBytesBesideKeptRounds);
    EXPECT_LE(beside * 16, PlayerRecordFile::kMostBytesBesideKeptRounds) << "the budget is far above what play writes";
    for (const char* file : profilenotes::kRoundFiles) {
        const std::string& kept = profile().stringMap[profilenotes::keptRound(file)];
        const std::size_t objects = RoundRecord::decode(kept, file).round.objects.size();
        EXPECT_GE(kept.size() * 100, 99 * 2 * kMostRunsPerObject * objects) << file << " packs within 1% of worst";
    }

    const std::map<std::string, std::string> notes = profile().stringMap;
    const std::string name = profile().name;
    startAgain();
    EXPECT_EQ(profile().loadedFrom(), PlayerRecordFile::Source::SaveFile) << "read whole, not refused";
    EXPECT_EQ(profile().name, name);
    for (const char* file : {"curlv", "edlv"}) {
        for (const std::string& key : {profilenotes::keptRound(file), profilenotes::keptResult(file)}) {
            EXPECT_TRUE(profile().stringMap[key] == notes.at(key)) << key << " is read back as it was written";
        }
        EXPECT_EQ(profile().stringMap.count(profilenotes::moved(file)), 0u) << "a move's note goes with no file left";
    }
    EXPECT_EQ(profile().skills.size(), static_cast<std::size_t>(SkillTable::kSkillTypeCount));
}

// Every note kept for the rounds at the largest its reader takes, beside every other field and
// note at its largest: both round files keep a crafted round of the most objects the reader
// takes, both results and the longest moves' notes are kept. It saves within the bound, and would
// with each kept round and result as long as a sealed record of its kind can be (a story round
// the game writes is one of them), so no profile a load keeps can hold a note that keeps the next
// saves from fitting; and it reads back whole, each note kept as it was written.
TEST_F(LargestProfileTest, TheLargestNotesTheirReadersTakeSaveWithinTheBoundAndReadBackWhole) {
    const Board small{4, 1, 2, static_cast<float>(gLayoutMetrics.cellSize)};
    ASSERT_NO_FATAL_FAILURE(fillProfile(small, small));  // the rounds are replaced below
    std::mt19937 random(20260101);
    ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, largestReadableRound(20, random)));
    ASSERT_TRUE(SavedRounds::keepRound(kEndlessMode, largestReadableRound(65535, random)));
    for (const char* file : profilenotes::kRoundFiles) {
        profile().stringMap[profilenotes::moved(file)] = "ffffffff/18446744073709551615";  // a size_t's most
    }
    EXPECT_TRUE(profile().save());

    // A result's record: its marker, state and kind, the flag and three amounts.
    constexpr std::size_t kResultRecordBytes = 4 * 3 + 1 + 4 * 3;
    const Protocol::ByteBuffer written = profile().buildSaveBuffer();
    std::size_t longest = written.length();
    for (const char* file : profilenotes::kRoundFiles) {
        longest += RoundRecord::maxSealedBytes() - profile().stringMap[profilenotes::keptRound(file)].size();
        longest += SaveFileSeal::maxFileBytes(kResultRecordBytes) - profile().stringMap[profilenotes::keptResult(file)].size();
    }
    const std::size_t keptAtTheLongest = longest - (written.length() - profile().keptRoundBytes());
    std::printf("the largest notes the readers take: %u bytes of record; with every kept record at its longest, "
                "%zu bytes, %zu of them kept for the rounds; the bound is %zu bytes\n",
                static_cast<unsigned>(written.length()), longest, keptAtTheLongest,
                PlayerRecordFile::kMostProfileRecordBytes);
    EXPECT_LE(longest, PlayerRecordFile::kMostProfileRecordBytes);
    EXPECT_LE(keptAtTheLongest + PlayerRecordFile::kMostBytesBesideKeptRounds, PlayerRecordFile::kMostProfileRecordBytes)
        << "the budget beside the kept rounds leaves them room at their longest";

    const std::map<std::string, std::string> notes = profile().stringMap;
    logLines.clear();
    startAgain();
    EXPECT_EQ(profile().loadedFrom(), PlayerRecordFile::Source::SaveFile) << "read whole, not refused";
    for (const char* file : profilenotes::kRoundFiles) {
        for (const std::string& key : {profilenotes::keptRound(file), profilenotes::keptResult(file)}) {
            EXPECT_TRUE(profile().stringMap[key] == notes.at(key)) << key << " is read back as it was written";
        }
    }
    EXPECT_TRUE(std::none_of(logLines.begin(), logLines.end(),
                             [](const std::string& line) { return line.rfind("profile:", 0) == 0; }))
        << "nothing in it is refused";
}

// A save past the bound (a damaged or crafted state) writes nothing, in one line: the next start
// reads the last profile saved, and the backup stays one that reads back.
TEST_F(LargestProfileTest, ASavePastTheBoundKeepsTheLastProfileThatReadsBack) {
    profile().coins = 777;
    ASSERT_TRUE(profile().save());
    profile().coins = 778;
    ASSERT_TRUE(profile().save());  // the first one is the backup now
    profile().coins = 779;
    profile().stringMap["given padding"] = std::string(PlayerRecordFile::kMostProfileRecordBytes, 'x');
    {
        const testsupport::LogCapture log;
        EXPECT_FALSE(profile().save());
        EXPECT_FALSE(profile().save());
        EXPECT_EQ(log.count("profile"), 1) << log.text();
        EXPECT_EQ(log.count("profile", "not saved"), 1) << log.text();
    }

    startAgain();
    EXPECT_EQ(profile().loadedFrom(), PlayerRecordFile::Source::SaveFile);
    EXPECT_EQ(profile().coins, 778);
    quit();
    std::filesystem::remove(dataDirectory() / PlayerRecordFile::kSaveFileName);
    launch();
    EXPECT_EQ(profile().loadedFrom(), PlayerRecordFile::Source::Backup);
    EXPECT_EQ(profile().coins, 778);
}

// A crafted profile with one section or note padded to just under the reader's bound: the load
// refuses the record whole for the backup, or drops or cuts the note kept for a round, in one
// line; either way the next save holding the largest story and endless rounds and results the
// readers take fits, and a new start reads it back whole with the coins paid since.
TEST_F(LargestProfileTest, APaddedSectionOrNoteLeavesEveryLaterSaveRoomForTheLargestRounds) {
    using Pad = std::function<void(PlayerRecord&, ListedMissions&, std::size_t)>;
    // A note of the key, its value `room` bytes less its key: zeros before `last`, or `last` again.
    const auto note = [](const std::string& key, const std::string& last, bool zeros) -> Pad {
        return [key, last, zeros](PlayerRecord& r, ListedMissions&, std::size_t room) {
            const std::size_t length = room - key.size();
            r.stringMap[key] = zeros ? std::string(length - last.size(), '0') + last : std::string(length, last[0]);
        };
    };
    struct Case {
        std::string what;
        Pad pad;
        bool keptNote;  // a note kept for the rounds: its reader refuses or cuts it
    };
    std::vector<Case> cases = {
        {"name", [](PlayerRecord& r, ListedMissions&, std::size_t room) { r.name.append(room, 'n'); }, false},
        {"crowns", [](PlayerRecord& r, ListedMissions&, std::size_t room) { r.crowns.resize(7 + room / 4, 2); }, false},
        {"skills",
         [](PlayerRecord& r, ListedMissions&, std::size_t room) { r.skills.resize(r.skills.size() + room / 8, {0, 1}); },
         false},
        {"unlockedCharacters",
         [](PlayerRecord& r, ListedMissions&, std::size_t room) { r.unlockedCharacters.assign(room / 4, 1); }, false},
        {"missions",
         [](PlayerRecord&, ListedMissions& missions, std::size_t room) {
             missions.listed.ids.assign(room / 4, MissionManager::sharedManager()->templates().front().missionID);
         },
         false},
        {"bigLevelProgress",
         [](PlayerRecord& r, ListedMissions&, std::size_t room) { r.bigLevelProgress.assign(room / 4, 1); }, false},
        {"levelups owed", note(profilenotes::kLevelUpsOwed, "1", true), false},
        {"reborn bonus owed", note(profilenotes::kRebornBonusOwed, "1", false), false},
        {"guide gift", note(profilenotes::kGuideGift, "0", true), false},
        {"endless results counted", note(profilenotes::kEndlessCount, "5", true), false},
        {"next round buffs", note(profilenotes::kNextRoundBuffs, "1,0,0,0,0,0,0,0,0,0,0,0", true), false},
        {"count", note(profilenotes::count(kCountersNotedInProfile[0]), "3", true), false},
        {"given", note(profilenotes::given(kFlagsGivenInProfile[0]), "1", false), false},
        {"unknown note", note("padding", "x", false), false},
    };
    for (const char* file : profilenotes::kRoundFiles) {
        for (const std::string& key : {profilenotes::keptRound(file), profilenotes::keptResult(file), profilenotes::moved(file)}) {
            cases.push_back({key, note(key, "x", false), true});
        }
    }
    std::mt19937 random(20261216);
    const SavedRound story = largestReadableRound(20, random);
    const SavedRound endless = largestReadableRound(65535, random);

    profile().coins = 4321;
    profile().level = 5;  // owes level-ups
    ASSERT_TRUE(profile().save());
    const std::string good = PlayerRecordFile::encode(profile().buildSaveBuffer());
    const std::filesystem::path saveFile = dataDirectory() / PlayerRecordFile::kSaveFileName;
    const std::filesystem::path backupFile = dataDirectory() / PlayerRecordFile::kBackupFileName;
    const auto profileLines = [this](const std::string& text) {
        return std::count_if(logLines.begin(), logLines.end(), [&text](const std::string& line) {
            return line.rfind("profile:", 0) == 0 && line.find(text) != std::string::npos;
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quit();
        testsupport::writeFile(saveFile, good);
        launch();
        ListedMissions missions;
        missions.listed = MissionManager::sharedManager()->savedMissions();
        const std::size_t room = PlayerRecordFile::kMostProfileRecordBytes - profile().buildSaveBuffer().length() - 64;
        c.pad(profile(), missions, room);
        PlayerRecord::setMissions(&missions);
        const Protocol::ByteBuffer crafted = profile().buildSaveBuffer();
        PlayerRecord::setMissions(MissionManager::sharedManager());
        ASSERT_LE(crafted.length(), PlayerRecordFile::kMostProfileRecordBytes);
        ASSERT_GE(crafted.length() + 128, PlayerRecordFile::kMostProfileRecordBytes) << "just under the bound";
        profile().stringMap.clear();  // nothing padded is saved as the game quits
        quit();
        testsupport::writeFile(saveFile, PlayerRecordFile::encode(crafted));
        testsupport::writeFile(backupFile, good);
        logLines.clear();
        launch();
        EXPECT_EQ(profileLines(""), 1) << "one line for the load";
        if (c.keptNote) {
            EXPECT_EQ(profile().loadedFrom(), PlayerRecordFile::Source::SaveFile);
            EXPECT_EQ(profileLines("(" + c.what + ")"), 1) << "naming the note";
        } else {
            EXPECT_EQ(profile().loadedFrom(), PlayerRecordFile::Source::Backup);
            EXPECT_EQ(profileLines("'player.rd' is damaged (it holds more beside its kept rounds"), 1);
        }
        EXPECT_EQ(profile().coins, 4321);

        ASSERT_TRUE(SavedRounds::keepRound(kStoryMode, story));
        ASSERT_TRUE(SavedRounds::keepRound(kEndlessMode, endless));
        ASSERT_TRUE(SavedRounds::keepResult(largestResult(kStoryResult)));
        ASSERT_TRUE(SavedRounds::keepResult(largestResult(kEndlessResult)));
        profile().addCoins(77);
        const std::map<std::string, std::string> kept = profile().stringMap;
        logLines.clear();
        EXPECT_TRUE(profile().save()) << "the largest rounds fit";
        startAgain();
        EXPECT_EQ(profileLines(""), 0) << "read whole";
        EXPECT_EQ(profile().loadedFrom(), PlayerRecordFile::Source::SaveFile);
        EXPECT_EQ(profile().coins, 4321 + 77);
        for (const char* file : profilenotes::kRoundFiles) {
            for (const std::string& key : {profilenotes::keptRound(file), profilenotes::keptResult(file)}) {
                EXPECT_TRUE(profile().stringMap[key] == kept.at(key)) << key << " is read back as it was written";
            }
        }
    }
}
