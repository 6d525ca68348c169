// Profiles as a failing disk or an editing player leaves them: a trailer broken or cut off
// together with a flipped bit, files without a trailer that are not what the codec writes, and
// records whose numbers no play makes.

#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/KeptNoteReader.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/PlayerRecordMissions.h"
#include "game/foundation/SavedMissions.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/SaveCodec.h"
#include "game/foundation/UserDefaultKeys.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Brivel;
using namespace foundationtest;
using Protocol::ByteBuffer;
using Source = PlayerRecord::SaveSource;

namespace {

// The codec's bytes alone, as files were written before the trailer.
std::string packedWithoutTrailer(const ByteBuffer& sections) {
    std::vector<unsigned char> out(encodedSaveSizeBound(sections.data(), sections.length()));
    std::size_t count = 0;
    encodeSaveData(sections.data(), sections.length(), out.data(), &count);
    return std::string(out.begin(), out.begin() + static_cast<long>(count));
}

ByteBuffer withBytes(const ByteBuffer& buffer, const std::string& more) {
    ByteBuffer out = buffer;
    for (const char byte : more) out.appendByte(static_cast<std::uint8_t>(byte));
    return out;
}

using Notes = std::vector<std::pair<std::string, std::string>>;

// The sections of a record that holds no note, with these notes instead, laid out in this order as
// the record lays its notes out (a key again and again too, as only a crafted file holds it).
ByteBuffer withNotes(const ByteBuffer& noteless, const Notes& notes) {
    ByteBuffer out = ByteBuffer::fromBytes(noteless.data(), noteless.length() - 4);  // their count, 0
    out.appendInt32(static_cast<std::int32_t>(notes.size()));
    for (const auto& [key, value] : notes) {
        out.appendString(key);
        out.appendByte(1);
        out.appendString(value);
    }
    return out;
}

std::string flipped(std::string bytes, std::size_t bit) {
    bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
    return bytes;
}

// The missions' section as a case lists it (repeated or unknown ids too), and what a load
// restores; the game offers missions 3 and 7, or those a case names.
class ListedMissions : public PlayerRecordMissions {
public:
    SavedMissions listed;
    SavedMissions restored;
    std::set<int> offered = {3, 7};

    SavedMissions savedMissions() const override { return listed; }
    void restoreSavedMissions(const SavedMissions& saved) override { restored = saved; }
    bool knowsMission(int id) const override { return offered.count(id) != 0; }
    bool checkMission(MissionKind, int) override { return false; }
};

ListedMissions& listedMissions() {
    static ListedMissions missions;
    return missions;
}

class DamagedProfileTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        removeProfileFiles();
        listedMissions() = ListedMissions();
        PlayerRecord::setMissions(&listedMissions());
    }
    void TearDown() override {
        PlayerRecord::setMissions(nullptr);
        removeProfileFiles();
        FoundationTest::TearDown();
    }

    // The sections of a fresh profile with these coins (and whatever `change` sets); the profile
    // files are removed first.
    static ByteBuffer sectionsWith(int coins, const std::function<void(PlayerRecord&)>& change = {}) {
        removeProfileFiles();
        PlayerRecord record;
        record.coins = coins;
        if (change) change(record);
        return record.buildSaveBuffer();
    }

    // A record loaded from the files as they are now; it is never saved.
    struct Loaded {
        Source source;
        int coins;
    };
    static Loaded load() {
        const PlayerRecord record;
        return {record.loadedFrom(), record.coins};
    }
};

}  // namespace

// A damaged or missing trailer plus one flipped bit anywhere before it: never taken for a file
// of the older kind, so the backup is loaded.
TEST_F(DamagedProfileTest, ABrokenOrCutTrailerWithAFlippedBitFallsBackToTheBackup) {
    const std::string backup = PlayerRecordFile::encode(sectionsWith(111));
    const std::string good = PlayerRecordFile::encode(sectionsWith(222));
    removeProfileFiles();
    const std::size_t body = good.size() - 8;  // the packed bytes before the trailer
    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
    };
    const Damage damages[] = {
        {"the tag's last bit flipped", [](const std::string& bytes) { return flipped(bytes, bytes.size() * 8 - 1); }},
        {"the tag cut off", [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 4); }},
        {"the whole trailer but one byte cut off", [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 7); }},
    };
    writeFile(documentsFile("player.bk"), backup);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        int loadedDamaged = 0;
        for (std::size_t bit = 0; bit < body * 8; ++bit) {
            writeFile(documentsFile("player.rd"), damage.apply(flipped(good, bit)));
            const Loaded loaded = load();
            if (loaded.source != Source::Backup || loaded.coins != 111) ++loadedDamaged;
        }
        EXPECT_EQ(loadedDamaged, 0);
    }
}

// Files without the trailer are read when they are exactly what the codec writes, and refused,
// with one line, when they are anything else.
TEST_F(DamagedProfileTest, AFileWithoutATrailerIsReadOnlyWhenItHasAnOlderFilesExactShape) {
    const ByteBuffer sections = sectionsWith(333);
    const std::string older = packedWithoutTrailer(sections);
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
    };
    std::string zeroRun = older;
    zeroRun.insert(1, {older[1], older[0]});  // a pair whose length byte is the key: no bytes
    // The name's length word, 06 00 00 00, packs as a run of one and a run of three; the three
    // zero bytes written as runs of one and two instead.
    const char key = older[0];
    ASSERT_EQ(static_cast<char>(older[4] - key), 3);
    const std::string splitRun = older.substr(0, 3) +
                                 std::string{older[3], static_cast<char>(key + 1), older[3], static_cast<char>(key + 2)} +
                                 older.substr(5);
    const Case cases[] = {
        {"as an older version wrote it", older, true},
        {"bytes after the record", packedWithoutTrailer(withBytes(sections, "\x01\x02\x03\x04")), false},
        {"a byte after the last pair", older + "x", false},
        {"a pair of no bytes", zeroRun, false},
        {"a run cut where the encoder does not cut", splitRun, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(documentsFile("player.rd"), c.bytes);
        testsupport::LogCapture log;
        const Loaded loaded = load();
        EXPECT_EQ(loaded.source, c.read ? Source::SaveFile : Source::None);
        EXPECT_EQ(loaded.coins, c.read ? 333 : 500);
        EXPECT_EQ(log.count("profile", "'player.rd' is damaged"), c.read ? 0 : 1) << log.text();
    }
}

// A flag is 0 or 1 in every file the game writes; anything else is not one of its files.
TEST_F(DamagedProfileTest, AFlagOtherThanZeroOrOneIsDamage) {
    ByteBuffer sections = sectionsWith(444, [](PlayerRecord& record) { record.name = "F"; });
    // The name (4 + 1 bytes) and fourteen words come before the music switch.
    std::vector<unsigned char> bytes(sections.data(), sections.data() + sections.length());
    bytes[5 + 14 * 4] = 2;
    writeFile(documentsFile("player.rd"), PlayerRecordFile::encode(ByteBuffer::fromBytes(bytes.data(), bytes.size())));
    testsupport::LogCapture log;
    EXPECT_EQ(load().source, Source::None);
    EXPECT_EQ(log.count("profile", "a flag is neither 0 nor 1"), 1) << log.text();
}

// Fields and notes no play makes, from an editing player or an older file, are brought to the
// form and size play makes of them, with one line naming them: numbers within their range, so
// counting on can never overflow; the name within the name field, a crown for each big level,
// each character and mission once and known, every note as its writer prints it.
TEST_F(DamagedProfileTest, FieldsAndNotesNoPlayMakesAreBoundedWithOneLine) {
    struct Case {
        const char* field;  // the one bounded, or null for a record play makes
        std::function<void(PlayerRecord&)> set;
        std::function<bool(const PlayerRecord&)> bounded;
    };
    const Case cases[] = {
        {"coins", [](PlayerRecord& r) { r.coins = INT_MAX; }, [](const PlayerRecord& r) { return r.coins == 1000000000; }},
        {"coins", [](PlayerRecord& r) { r.coins = -5; }, [](const PlayerRecord& r) { return r.coins == 0; }},
        {"winStreak", [](PlayerRecord& r) { r.winStreak = INT_MAX; },
         [](const PlayerRecord& r) { return r.winStreak == 1000000000; }},
        {"correctFinds", [](PlayerRecord& r) { r.correctFinds = INT_MAX; },
         [](const PlayerRecord& r) { return r.correctFinds == 1000000000; }},
        {"roundsWon", [](PlayerRecord& r) { r.roundsWon = INT_MIN; }, [](const PlayerRecord& r) { return r.roundsWon == 0; }},
        {"playSeconds", [](PlayerRecord& r) { r.playSeconds = INT_MAX; },
         [](const PlayerRecord& r) { return r.playSeconds == 1000000000; }},
        {"level", [](PlayerRecord& r) { r.level = 0; }, [](const PlayerRecord& r) { return r.level == 1; }},
        {"levelIndex", [](PlayerRecord& r) { r.levelIndex = INT_MAX; },
         [](const PlayerRecord& r) { return r.levelIndex == 1000; }},
        {"bigLevel", [](PlayerRecord& r) { r.bigLevel = 99; }, [](const PlayerRecord& r) { return r.bigLevel == 8; }},
        {"guideStep", [](PlayerRecord& r) { r.guideStep = -1; }, [](const PlayerRecord& r) { return r.guideStep == kShopGuideNext; }},
        {"crowns", [](PlayerRecord& r) { r.crowns[2] = 40; }, [](const PlayerRecord& r) { return r.crowns[2] == 3; }},
        {"skills", [](PlayerRecord& r) { r.skills = {{3, 50}, {99, 1}}; },
         [](const PlayerRecord& r) { return r.skills == std::vector<PlayerRecord::SkillEntry>{{3, 8}}; }},
        {"unlockedCharacters", [](PlayerRecord& r) { r.unlockedCharacters = {2, -7, 4000}; },
         [](const PlayerRecord& r) { return r.unlockedCharacters == std::vector<int>{2}; }},
        {"bigLevelProgress", [](PlayerRecord& r) { r.bigLevelProgress = {}; },
         [](const PlayerRecord& r) { return r.bigLevelProgress == std::vector<int>{1}; }},
        {"bigLevelProgress", [](PlayerRecord& r) { r.bigLevelProgress = {2, 1, 1, 1, 1, 1, 1, 1, 1}; },
         [](const PlayerRecord& r) { return r.bigLevelProgress.size() == 7u; }},
        {"name", [](PlayerRecord& r) { r.name = "Twelve chars"; }, [](const PlayerRecord& r) { return r.name == "Twelve cha"; }},
        {"name", [](PlayerRecord& r) { r.name = "Ab" + std::string(60, '\x80'); },  // no character of UTF-8
         [](const PlayerRecord& r) { return r.name == "A"; }},
        {"crowns", [](PlayerRecord& r) { r.crowns = {2, 2, 2, 2, 2, 2, 1, 0, 0}; },
         [](const PlayerRecord& r) { return r.crowns == std::vector<int>{2, 2, 2, 2, 2, 2, 1}; }},
        {"crowns", [](PlayerRecord& r) { r.crowns = {0, 1, 2}; },
         [](const PlayerRecord& r) { return r.crowns == std::vector<int>{0, 1, 2, 3, 3, 3, 3}; }},
        {"skills", [](PlayerRecord& r) { r.skills = {{4, 2}, {4, 5}, {1, 1}}; },
         [](const PlayerRecord& r) { return r.skills == std::vector<PlayerRecord::SkillEntry>{{1, 1}, {4, 5}}; }},
        {"unlockedCharacters", [](PlayerRecord& r) { r.unlockedCharacters = {5, 2, 5, 5}; },
         [](const PlayerRecord& r) { return r.unlockedCharacters == std::vector<int>{5, 2}; }},
        {"missions", [](PlayerRecord&) { listedMissions().listed.ids = {7, 3, 7, 99}; },
         [](const PlayerRecord&) { return listedMissions().restored.ids == std::vector<int>{7, 3}; }},
        // The notes of payments: never more level-ups owed than levels gained, nothing owed for a
        // damaged count, and a note that is not what play writes dropped.
        {"levelups owed", [](PlayerRecord& r) { r.level = 5; r.stringMap["levelups owed"] = "99999999"; },
         [](const PlayerRecord& r) { return r.levelUpsOwed() == 4; }},
        {"levelups owed", [](PlayerRecord& r) { r.level = 5; r.stringMap["levelups owed"] = "99999999999999999999"; },
         [](const PlayerRecord& r) { return r.levelUpsOwed() == 4; }},
        {"levelups owed", [](PlayerRecord& r) { r.level = 1; r.stringMap["levelups owed"] = "3"; },
         [](const PlayerRecord& r) { return r.stringMap.count("levelups owed") == 0; }},
        {"levelups owed", [](PlayerRecord& r) { r.level = 5; r.stringMap["levelups owed"] = "2x"; },
         [](const PlayerRecord& r) { return r.stringMap.count("levelups owed") == 0; }},
        {"levelups owed", [](PlayerRecord& r) { r.level = 5; r.stringMap["levelups owed"] = "-2"; },
         [](const PlayerRecord& r) { return r.levelUpsOwed() == 0; }},
        {"reborn bonus owed", [](PlayerRecord& r) { r.stringMap["reborn bonus owed"] = "2"; },
         [](const PlayerRecord& r) { return !r.isRebornBonusOwed(); }},
        {"guide gift", [](PlayerRecord& r) { r.guideStep = kShopGuideNext; r.stringMap["guide gift"] = "2"; },
         [](const PlayerRecord& r) { return r.stringMap.count("guide gift") == 0; }},
        {"next round buffs", [](PlayerRecord& r) { r.stringMap["next round buffs"] = "1,2"; },
         [](const PlayerRecord& r) { return r.stringMap.count("next round buffs") == 0; }},
        {"endless results counted", [](PlayerRecord& r) { r.stringMap["endless results counted"] = "-4"; },
         [](const PlayerRecord& r) { return r.stringMap.count("endless results counted") == 0; }},
        {"count BuyItem", [](PlayerRecord& r) { r.stringMap["count BuyItem"] = "4x"; },
         [](const PlayerRecord& r) { return r.counter(kBuyItemKey) == 0; }},
        // A note within its range, written as its writer never writes it: as the game prints it.
        {"levelups owed", [](PlayerRecord& r) { r.level = 5; r.stringMap["levelups owed"] = "0003"; },
         [](const PlayerRecord& r) { return r.stringMap.at("levelups owed") == "3"; }},
        {"endless results counted", [](PlayerRecord& r) { r.stringMap["endless results counted"] = "0070"; },
         [](const PlayerRecord& r) { return r.stringMap.at("endless results counted") == "70"; }},
        {"count BuyItem", [](PlayerRecord& r) { r.stringMap["count BuyItem"] = "007"; },
         [](const PlayerRecord&) { return engine2d::getUserDefaultInteger(kBuyItemKey) == 7; }},
        {"next round buffs", [](PlayerRecord& r) { r.stringMap["next round buffs"] = "0,010,0,0,5,0,0,0,0,0,0,01"; },
         [](const PlayerRecord& r) { return r.stringMap.at("next round buffs") == "0,10,0,0,5,0,0,0,0,0,0,1"; }},
        {"next round buffs", [](PlayerRecord& r) { r.stringMap["next round buffs"] = "0,0,0,0,0,0,0,0,0,0,0,0"; },
         [](const PlayerRecord& r) { return r.stringMap.count("next round buffs") == 0; }},
        // A count only of the counters the game keeps: none reaches another user default, and a
        // count of another is a note the game never writes, counted.
        {"1 unknown note", [](PlayerRecord& r) { r.stringMap["count shareCount"] = "40"; },
         [](const PlayerRecord& r) {
             return r.stringMap.count("count shareCount") == 0 && engine2d::getUserDefaultInteger(kShareCountKey) == 0;
         }},
        // The edges of what play makes load as they are, without a line: the stage clear after the
        // seventh big level leaves big level 8.
        {nullptr,
         [](PlayerRecord& r) {
             r.name = "\xF0\x9F\x98\x80\xC3\xAB" "abcdefgh";  // ten characters
             listedMissions().listed.ids = {3, 7};
             r.bigLevel = 8;
             r.levelIndex = 1000;
             r.coins = 1000000000;
             r.guideStep = kInterfaceGuideDone;
             r.reserved = -5;
             r.skills = {{0, 8}, {14, 1}};
             r.unlockedCharacters = {1, 11};
             r.bigLevelProgress = {7, 7, 7, 7, 7, 7, 1};
             r.level = 5;
             r.stringMap["levelups owed"] = "4";
             r.stringMap["reborn bonus owed"] = "1";
             r.stringMap["guide gift"] = "3";
             r.stringMap["next round buffs"] = "0,10,0,0,5,0,0,0,0,0,0,1000000000";
             r.stringMap["endless results counted"] = "70";
         },
         [](const PlayerRecord& r) {
             if (r.levelUpsOwed() != 4 || !r.isRebornBonusOwed() || r.stringMap.count("guide gift") != 1 ||
                 r.stringMap.count("next round buffs") != 1) {
                 return false;
             }
             return r.name == "\xF0\x9F\x98\x80\xC3\xAB" "abcdefgh" && listedMissions().restored.ids == std::vector<int>{3, 7} &&
                    r.bigLevel == 8 && r.levelIndex == 1000 && r.coins == 1000000000 && r.guideStep == kInterfaceGuideDone &&
                    r.reserved == -5 && r.skills == std::vector<PlayerRecord::SkillEntry>{{0, 8}, {14, 1}} &&
                    r.unlockedCharacters == std::vector<int>{1, 11} &&
                    r.bigLevelProgress == std::vector<int>{7, 7, 7, 7, 7, 7, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field != nullptr ? c.field : "what play makes");
        listedMissions() = ListedMissions();
        writeFile(documentsFile("player.rd"), PlayerRecordFile::encode(sectionsWith(10, c.set)));
        testsupport::LogCapture log;
        PlayerRecord record;
        EXPECT_EQ(record.loadedFrom(), Source::SaveFile);
        EXPECT_TRUE(c.bounded(record));
        if (c.field != nullptr) {
            EXPECT_EQ(log.count("profile", std::string("(") + c.field + ")"), 1) << log.text();
        } else {
            EXPECT_EQ(log.lines().size(), 0u) << log.text();
        }
        // Play goes on counting from the bound.
        ++record.winStreak;
        record.correctFinds += 1;
    }
}

// A profile saved with a counter's note, killed before the user default was written: the counter
// catches up as the profile loads, and the note has done its work.
TEST_F(DamagedProfileTest, ACounterNotedInTheLastSaveReachesTheUserDefaultsAsItLoads) {
    engine2d::setUserDefaultInteger(kBuyItemKey, 2);
    writeFile(documentsFile("player.rd"),
              PlayerRecordFile::encode(sectionsWith(10, [](PlayerRecord& r) { r.stringMap["count BuyItem"] = "7"; })));
    engine2d::setUserDefaultInteger(kBuyItemKey, 2);
    const PlayerRecord record;
    EXPECT_EQ(engine2d::getUserDefaultInteger(kBuyItemKey), 7);
    EXPECT_EQ(record.counter(kBuyItemKey), 7);
    EXPECT_EQ(record.stringMap.count("count BuyItem"), 0u);
}

// Notes under keys the game never writes come only from a crafted file: they go as the profile
// loads, counted in its one line, so none rides along to the next save, however large. Every note
// the game writes (of this version, or under a key a version before wrote and this one still
// reads) stays; a reward's note holding anything but "1" stays as given.
TEST_F(DamagedProfileTest, NotesTheGameNeverWritesGoAsItLoadsAndItsOwnStay) {
    struct Case {
        std::string key;
        std::string value;
        const char* after;  // the value loaded, or null: dropped
    };
    const std::string kept = "a record, read as its round's set-up reads it";
    const Case cases[] = {
        {"levelups owed", "2", "2"},
        {"reborn bonus owed", "1", "1"},
        {"guide gift", "0", "0"},
        {"endless results counted", "7", "7"},
        {"next round buffs", "0,10,0,0,5,0,0,0,0,0,0,1000000000", "0,10,0,0,5,0,0,0,0,0,0,1000000000"},
        {"round curlv", kept, kept.c_str()},
        {"result curlv", kept, kept.c_str()},
        {"moved curlv", "0123abcd/40", "0123abcd/40"},
        {"round edlv", kept, kept.c_str()},
        {"result edlv", kept, kept.c_str()},
        {"moved edlv", kept, kept.c_str()},  // the version before noted the record whole
        {"given kSharedNotSendCoin", "1", "1"},
        {"given kRatedNotSendCoin", "1", "1"},
        {"given kFollowedNotSendCoin", "1", "1"},
        {"given kWatchedVideoNotSendCoin", "yes", "1"},
        {"given hasRate", "1", nullptr},
        {"round other", kept, nullptr},
        {"moved curlv ", "0123abcd/40", nullptr},
        {"Guide gift", "0", nullptr},
        {"", "", nullptr},
        {"padding", std::string(PlayerRecordFile::kMostBytesBesideKeptRounds - 4096, 'x'), nullptr},
    };
    const ByteBuffer sections = sectionsWith(10, [&cases](PlayerRecord& r) {
        r.level = 5;
        for (const Case& c : cases) r.stringMap[c.key] = c.value;
    });
    writeFile(documentsFile("player.rd"), PlayerRecordFile::encode(sections));
    testsupport::LogCapture log;
    const PlayerRecord record;
    ASSERT_EQ(record.loadedFrom(), Source::SaveFile);
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.key + "'");
        const auto note = record.stringMap.find(c.key);
        ASSERT_EQ(note != record.stringMap.end(), c.after != nullptr);
        if (note != record.stringMap.end()) {
            EXPECT_EQ(note->second, c.after);
        }
    }
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_EQ(log.count("profile", "(given kWatchedVideoNotSendCoin, 6 unknown notes)"), 1) << log.text();
    EXPECT_LT(record.buildSaveBuffer().length(), 4096u) << "the next save carries no unknown note";
}

// Beside the notes kept for the rounds, whose reader bounds each, a record has a budget far above
// any the game writes: a record past it, whatever section holds the bytes, is refused whole in one
// line and the backup read; the kept notes may take what the budget leaves them. A save past the
// budget writes nothing, so no save leaves a profile the next start refuses.
TEST_F(DamagedProfileTest, ARecordPastTheBudgetBesideItsKeptRoundsIsRefusedWholeAndNeverWritten) {
    const std::string backup = PlayerRecordFile::encode(sectionsWith(111));
    // The padding's note and its key take this much beside the rest of the record.
    const auto padded = [](std::size_t beside, const char* key) {
        return sectionsWith(222, [beside, key](PlayerRecord& r) {
            const std::size_t rest = r.buildSaveBuffer().length() + 4 + std::string(key).size() + 1 + 4;
            r.stringMap[key] = std::string(beside - rest, 'x');
        });
    };
    constexpr std::size_t kBudget = PlayerRecordFile::kMostBytesBesideKeptRounds;
    struct Case {
        const char* name;
        ByteBuffer sections;
        bool refused;
    };
    const Case cases[] = {
        {"a note of an unknown key at the budget", padded(kBudget, "padding"), false},
        {"a note of an unknown key a byte past it", padded(kBudget + 1, "padding"), true},
        {"a name past it", sectionsWith(222, [](PlayerRecord& r) { r.name.assign(kBudget, 'n'); }), true},
        {"a list past it", sectionsWith(222, [](PlayerRecord& r) { r.unlockedCharacters.assign(kBudget / 4, 1); }), true},
        {"a kept round past it", sectionsWith(222, [](PlayerRecord& r) { r.stringMap["round curlv"].assign(3 * kBudget, 'r'); }),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(documentsFile("player.bk"), backup);
        writeFile(documentsFile("player.rd"), PlayerRecordFile::encode(c.sections));
        testsupport::LogCapture log;
        const Loaded loaded = load();
        EXPECT_EQ(loaded.source, c.refused ? Source::Backup : Source::SaveFile);
        EXPECT_EQ(loaded.coins, c.refused ? 111 : 222);
        EXPECT_EQ(log.count("profile", "'player.rd' is damaged (it holds more beside its kept rounds"), c.refused ? 1 : 0)
            << log.text();
    }

    removeProfileFiles();
    PlayerRecord record;
    record.coins = 333;
    ASSERT_TRUE(record.save());
    record.coins = 444;
    record.name.assign(kBudget, 'n');
    testsupport::LogCapture log;
    EXPECT_FALSE(record.save());
    EXPECT_EQ(log.count("profile", "not saved"), 1) << log.text();
    EXPECT_EQ(load().coins, 333);
}

// What a crafted file holds beyond what the game writes goes as the profile loads, each kind of
// drop counted in the load's one line, which stays short however much the file holds: a note's
// key again and again (its first value kept), more missions than are ever active (the first ones
// kept), thousands of counts of counters the game never notes.
TEST_F(DamagedProfileTest, EachKindOfDropIsCountedInTheLoadsOneShortLine) {
    // As many as the budget beside the kept rounds takes: a repeat of the level-ups owed takes 23
    // bytes, a count 20.
    const auto repeats = [](int count) {
        Notes notes(static_cast<std::size_t>(count), {"levelups owed", "3"});
        notes.front().second = "2";
        return notes;
    };
    const auto counts = [](int count) {
        Notes notes;
        for (int i = 0; i < count; ++i) notes.emplace_back("count " + std::to_string(1000 + i), "1");
        return notes;
    };
    Notes everything = repeats(1000);
    const Notes counted = counts(1000);
    everything.insert(everything.end(), counted.begin(), counted.end());
    std::vector<int> fifteen(15);
    std::iota(fifteen.begin(), fifteen.end(), 1);
    struct Case {
        const char* name;
        Notes notes;
        std::vector<int> missions;  // listed; the game offers missions 1 to 15
        const char* named;
        std::vector<int> restored;
        std::size_t notesLoaded;
    };
    const Case cases[] = {
        {"a note's key repeated", repeats(2600), {3}, "(2599 repeated notes)", {3}, 1},
        {"more missions than are ever active", {}, fifteen, "(11 missions past the 4 active)", {1, 2, 3, 4}, 0},
        {"thousands of unknown counters", counts(2900), {3}, "(2900 unknown notes)", {3}, 0},
        {"all at once", everything, fifteen,
         "(11 missions past the 4 active, 999 repeated notes, 1000 unknown notes)", {1, 2, 3, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listedMissions() = ListedMissions();
        listedMissions().offered = {fifteen.begin(), fifteen.end()};
        listedMissions().listed.ids = c.missions;
        const ByteBuffer noteless = sectionsWith(10, [](PlayerRecord& r) { r.level = 5; });
        writeFile(documentsFile("player.rd"), PlayerRecordFile::encode(withNotes(noteless, c.notes)));
        testsupport::LogCapture log;
        const PlayerRecord record;
        EXPECT_EQ(record.loadedFrom(), Source::SaveFile);
        EXPECT_EQ(listedMissions().restored.ids, c.restored);
        EXPECT_EQ(record.stringMap.size(), c.notesLoaded);
        EXPECT_EQ(record.levelUpsOwed(), c.notesLoaded == 1 ? 2 : 0) << "the first value is kept";
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_EQ(log.count("profile", c.named), 1) << log.text();
        for (const testsupport::LogCapture::Line& line : log.lines()) EXPECT_LT(line.message.size(), 200u);
    }
}

// Every key of the notes' table is read in its form as the profile loads: a value no writer of it
// writes is bounded or dropped, named under its key, so no note rides along unbounded; a key the
// table does not hold, however near one it holds, goes and is counted. The line names no more than
// the table holds, whatever the file holds.
TEST_F(DamagedProfileTest, EveryNoteOfTheTableIsReadInItsFormAndAnyOtherKeyGoesCounted) {
    // The rounds' reader, which sits above: it takes nothing but what it wrote.
    class KeptAsWritten : public KeptNoteReader {
    public:
        KeptAsWritten() { PlayerRecord::setKeptNoteReader(this); }
        ~KeptAsWritten() override { PlayerRecord::setKeptNoteReader(nullptr); }
        KeptAsWritten(const KeptAsWritten&) = delete;
        KeptAsWritten& operator=(const KeptAsWritten&) = delete;
        Reading read(Note, const char*, std::string& text) const override {
            return text == "kept" ? Reading::kWhole : Reading::kRefused;
        }
    };
    const KeptAsWritten reader;
    const std::vector<profilenotes::Note>& table = profilenotes::noteTable();
    const std::string crafted(300, '9');  // a count past any the game keeps, and no list or record
    const ByteBuffer sections = sectionsWith(10, [&](PlayerRecord& r) {
        r.level = 5;
        for (const profilenotes::Note& row : table) {
            r.stringMap[row.key] = crafted;
            r.stringMap[row.key + "!"] = "1";
        }
    });
    writeFile(documentsFile("player.rd"), PlayerRecordFile::encode(sections));
    testsupport::LogCapture log;
    const PlayerRecord record;
    ASSERT_EQ(record.loadedFrom(), Source::SaveFile);
    std::set<std::string> expected = {std::to_string(table.size()) + " unknown notes"};
    for (const profilenotes::Note& row : table) {
        SCOPED_TRACE("'" + row.key + "'");
        expected.insert(row.key);
        const auto note = record.stringMap.find(row.key);
        if (note != record.stringMap.end()) {
            EXPECT_LE(note->second.size(), 10u) << "bounded";
        }
        EXPECT_EQ(record.stringMap.count(row.key + "!"), 0u);
    }
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    const std::string line = log.lines().front().message;
    const std::size_t open = line.find('(');
    const std::size_t close = line.find(')', open);
    ASSERT_NE(close, std::string::npos) << line;
    std::set<std::string> named;
    std::istringstream names(line.substr(open + 1, close - open - 1));
    for (std::string name; std::getline(names, name, ',');) named.insert(name.substr(name.front() == ' ' ? 1 : 0));
    EXPECT_EQ(named, expected);
    const auto given = std::count_if(table.begin(), table.end(),
                                     [](const profilenotes::Note& row) { return row.form == profilenotes::NoteForm::kGiven; });
    EXPECT_EQ(record.stringMap.size(), static_cast<std::size_t>(given) + 1)
        << "the level-ups owed bounded to the levels gained, and each reward given";
    EXPECT_EQ(record.levelUpsOwed(), 4);
}

// The load and the save measure the budget beside the kept rounds alike, to the byte: a record
// exactly at it, beside every note kept for the rounds, saves and loads back; one a byte past it
// is neither saved nor loaded.
TEST_F(DamagedProfileTest, TheLoadAndTheSaveAgreeOnTheBudgetToTheByte) {
    for (const std::size_t past : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(past == 0 ? "at the budget" : "a byte past it");
        removeProfileFiles();
        PlayerRecord record;
        record.coins = 222;
        record.stringMap["padding"] = "";
        const std::size_t unpadded = record.buildSaveBuffer().length();
        record.stringMap["padding"].assign(PlayerRecordFile::kMostBytesBesideKeptRounds + past - unpadded, 'x');
        ASSERT_EQ(record.buildSaveBuffer().length(), PlayerRecordFile::kMostBytesBesideKeptRounds + past);
        // Beside all that, which the budget bounds, each note kept for the rounds.
        for (const profilenotes::Note& row : profilenotes::noteTable()) {
            if (row.keptForRounds()) record.stringMap[row.key].assign(20000, 'k');
        }
        testsupport::LogCapture log;
        const bool saved = record.save();
        EXPECT_EQ(saved, past == 0);
        if (!saved) writeFile(documentsFile("player.rd"), PlayerRecordFile::encode(record.buildSaveBuffer()));
        const Loaded loaded = load();
        EXPECT_EQ(loaded.source, past == 0 ? Source::SaveFile : Source::None) << log.text();
        EXPECT_EQ(loaded.coins, past == 0 ? 222 : 500);
    }
}
