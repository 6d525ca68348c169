#include "tests/game/playthrough/RoadProgress.h"

#include "engine/platform/sdl/UserDefaults.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/ProtocolException.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/RoundRecord.h"
#include "game/play/world/GameWorld.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

using Brivel::PlayerRecord;
using Brivel::Protocol::ByteReader;

namespace playthrough::closing {
namespace {

constexpr const char* kNote = "note ";
constexpr const char* kDefault = "default ";
constexpr const char* kRoundClock = "round clock";
constexpr const char* kAbsent = "(none)";
constexpr const char* kItemFields[] = {"eyeItems", "broomItems", "clockItems", "bombItems", "rebornItems"};

// What the comparison leaves out, by the start of the name, and why:
// - the user defaults of the rating and share prompts (the wall clock's day each last asked, the
//   version the rating prompt asked about): they ask at most once a day, on a result screen that
//   was not reopened by a restart, and pay nothing;
// - the best values the outside game service confirmed for the scores and achievements reported
//   to it: its answer comes a moment after each report, and one still on its way as the process
//   ends is the reporting's to send again, not a part of the player's progress.
// Besides: the kept round's objects are compared by cell and kind, not where each picture stood
// (the board's shake moves them); a note of a counter the profile still owes a user default reads
// as that user default (foldNotedCounters), and a user default the file lacks as 0 or no text, as
// the game reads it (sameUserDefault); the items of a run with an unseeded reward draw compare in
// half units (differences).
constexpr const char* kLeftOut[] = {"default LastRateDay", "default LastShareDay", "default RatingHelper",
                                    "default GameCenterID_"};

// Paid or counted: more of it than the road without an interruption has is paid twice.
const std::vector<std::string> kPaid = {
    "coins", "spins", "endlessRecord", "bonusRecord", "winStreak", "roundsPlayed", "correctFinds", "obstaclesTapped",
    "doubleRounds", "eyeItemsUsed", "boxesOpened", "roundsWon", "endlessRounds", "clockItemsUsed", kRoundClock,
    std::string(kDefault) + Brivel::kBuyItemKey, std::string(kDefault) + Brivel::kMultyPlayKey,
    std::string(kDefault) + Brivel::kTurnGamblingTimesKey, std::string(kDefault) + Brivel::kPlayGamblingTimesKey,
    std::string(kDefault) + Brivel::kCompeleMissionKey, std::string(kDefault) + Brivel::kEyeNumberKey,
    std::string(kDefault) + Brivel::kTimeNumberKey, std::string(kDefault) + Brivel::kClearNumberKey,
    std::string(kDefault) + Brivel::kShitNumberKey, std::string(kDefault) + Brivel::kBombNumberKey,
    std::string(kDefault) + Brivel::kBoxNumberKey, std::string(kDefault) + Brivel::kTouchPlaneKey,
    std::string(kDefault) + Brivel::kEndlessCountKey, std::string(kDefault) + Brivel::kWinTimesInGameKey};

// Counted down as levels are played: less of it than the road without an interruption has is
// counted twice.
constexpr const char* kCountedDown[] = {"default bossAppearedLevel"};

std::string listOf(ByteReader& reader, int perEntry = 1) {
    std::ostringstream text;
    const int count = reader.readInt32();
    for (int i = 0; i < count; ++i) {
        text << (i > 0 ? " " : "");
        for (int part = 0; part < perEntry; ++part) text << (part > 0 ? ":" : "") << reader.readInt32();
    }
    return text.str();
}

// The sections buildSaveBuffer writes, in their order, each field by its name.
void decodeProfile(const PlayerRecord& record, std::map<std::string, std::string>& fields) {
    const Brivel::Protocol::ByteBuffer buffer = record.buildSaveBuffer();
    ByteReader reader(buffer);
    const auto numbers = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) fields[name] = std::to_string(reader.readInt32());
    };
    const auto flags = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) fields[name] = std::to_string(reader.readByte());
    };
    try {
        fields["name"] = reader.readString();
        numbers({"character", "level", "exp", "bigLevel", "levelIndex", "runStars", "playSeconds", "coins", "eyeItems",
                 "broomItems", "clockItems", "bombItems", "rebornItems", "spins"});
        flags({"musicOn", "effectsOn"});
        numbers({"endlessRecord", "winStreak", "reserved", "guideStep", "bonusRecord"});
        flags({"gamblingGuideShown", "firstRun", "tutorialOfferPending", "beginnerHintPending", "bonusHelpPending"});
        numbers({"languageIndex"});
        fields["crowns"] = listOf(reader);
        fields["skills"] = listOf(reader, 2);
        fields["unlockedCharacters"] = listOf(reader);
        fields["missions"] = listOf(reader);
        numbers({"missions' value"});
        fields["bigLevelProgress"] = listOf(reader);
        numbers({"roundsPlayed", "correctFinds", "obstaclesTapped", "doubleRounds", "eyeItemsUsed", "boxesOpened",
                 "roundsWon", "endlessRounds", "clockItemsUsed"});
        const int notes = reader.readInt32();
        for (int i = 0; i < notes; ++i) {
            std::string key = reader.readString();
            reader.readByte();
            fields[kNote + key] = reader.readString();
        }
    } catch (const Brivel::Protocol::Exception&) {
        ADD_FAILURE() << "the profile's save ends before the fields the close test names";
    }
    EXPECT_EQ(reader.remaining(), 0u) << "the profile saves fields the close test does not name";
}

// A note of what the profile still owes a user default says the same as that user default once
// it is paid: both read as the user default, at the higher of the two.
void foldNotedCounters(std::map<std::string, std::string>& fields) {
    const auto fold = [&fields](const std::string& note, const std::string& key) {
        const auto noted = fields.find(kNote + note);
        if (noted == fields.end()) return;
        std::string& value = fields[kDefault + key];
        value = std::to_string(std::max(std::atoll(noted->second.c_str()), std::atoll(value.c_str())));
        fields.erase(noted);
    };
    fold(Brivel::profilenotes::kEndlessCount, Brivel::kEndlessCountKey);
    std::vector<std::string> counters;
    for (const auto& [name, value] : fields) {
        if (name.rfind(kNote + Brivel::profilenotes::count(""), 0) == 0) counters.push_back(name);
    }
    const std::size_t prefix = std::string(kNote).size() + std::string(Brivel::profilenotes::kCountPrefix).size();
    for (const std::string& name : counters) fold(name.substr(std::string(kNote).size()), name.substr(prefix));
}

// The running round and the results the profile keeps, field by field.
void decodeKeptRecords(std::map<std::string, std::string>& fields) {
    std::vector<std::string> kept;
    for (const auto& [name, value] : fields) {
        if (name.rfind(std::string(kNote) + "round ", 0) == 0 || name.rfind(std::string(kNote) + "result ", 0) == 0) {
            kept.push_back(name);
        }
    }
    for (const std::string& name : kept) {
        const std::string key = name.substr(std::string(kNote).size());
        const std::string fileName = key.substr(key.find(' ') + 1);
        const Brivel::RoundRecord::Contents contents = Brivel::RoundRecord::decode(fields[name], fileName.c_str());
        fields.erase(name);
        const auto field = [&](const char* what, const auto& value) {
            std::ostringstream text;
            text << std::setprecision(9) << value;
            fields[key + " " + what] = text.str();
        };
        if (contents.kind == Brivel::RoundRecord::Contents::Kind::Result) {
            const Brivel::PendingResult& result = contents.result;
            field("kind", result.kind);
            field("won", result.won);
            field("coins", result.coins);
            field("exp", result.exp);
            field("extra", result.extra);
            continue;
        }
        if (contents.kind != Brivel::RoundRecord::Contents::Kind::Round) {
            field("refused", contents.refusal != nullptr ? contents.refusal : "");
            continue;
        }
        const Brivel::SavedRound& round = contents.round;
        std::ostringstream objects;
        std::ostringstream spent;
        for (const Brivel::SavedObject& object : round.objects) {
            objects << object.cell << ':' << object.record << ' ';
            if (object.spent) spent << object.cell << ' ';
        }
        std::ostringstream slots;
        for (const auto& [tag, count] : round.slots) slots << tag << ':' << count << ' ';
        field("state", round.state);
        field("targets found", round.targetsFound);
        field("target goal", round.targetGoal);
        field("objects", objects.str());
        field("spent objects", spent.str());
        field("boss clock", round.bossClock);
        field("clock", round.timeLeft);
        field("coins collected", round.coinsCollected);
        field("correct finds", round.correctFinds);
        field("wrong taps", round.wrongTaps);
        field("slots", slots.str());
        field("start time", round.startTime);
        field("elapsed", round.elapsedSeconds);
        field("targets completing", round.targetsCompleting);
        field("stage bonuses owed", round.stageBonusesOwed);
        field("bombs tapped", round.bombsTapped);
        field("boxes opened", round.boxesOpened);
        field("eye cell", round.eyeCell);
    }
}

// A user default the file does not hold reads as 0, or as no text.
bool sameUserDefault(const std::string& name, const Progress::Difference& difference) {
    if (name.rfind(kDefault, 0) != 0) return false;
    const auto unset = [](const std::string& value) { return value == kAbsent || value == "0" || value.empty(); };
    return unset(difference.value) && unset(difference.expected);
}

bool leftOut(const std::string& name) {
    return std::any_of(std::begin(kLeftOut), std::end(kLeftOut),
                       [&name](const char* start) { return name.rfind(start, 0) == 0; });
}

bool isItem(const std::string& name) {
    return std::find(std::begin(kItemFields), std::end(kItemFields), name) != std::end(kItemFields);
}

std::string valueOr(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found != fields.end() ? found->second : kAbsent;
}

Brivel::NextGameBuffs::Counters buffsOf(const Progress& progress) {
    const auto found = progress.fields.find(std::string(kNote) + Brivel::profilenotes::kNextRoundBuffs);
    if (found == progress.fields.end()) return {};
    return Brivel::NextGameBuffs::parse(found->second).value_or(Brivel::NextGameBuffs::Counters{});
}

std::size_t missionsOf(const Progress& progress) {
    std::istringstream ids(progress.fields.count("missions") != 0 ? progress.fields.at("missions") : "");
    return static_cast<std::size_t>(std::distance(std::istream_iterator<int>(ids), std::istream_iterator<int>()));
}

// Whether a difference in the field pays or counts more than the road without an interruption:
// paid twice; else it is lost.
bool paidTwice(const Progress& got, const Progress& expected, const std::string& name) {
    const auto more = [&](std::initializer_list<const char*> names) {
        std::vector<long long> mine;
        std::vector<long long> theirs;
        for (const char* field : names) {
            mine.push_back(got.number(field));
            theirs.push_back(expected.number(field));
        }
        return mine > theirs;
    };
    if (name == "level" || name == "exp") return more({"level", "exp"});
    if (name == "bigLevel" || name == "levelIndex" || name == "runStars") {
        return more({"bigLevel", "levelIndex", "runStars"});
    }
    if (name == kRoundClock) {
        return std::atof(valueOr(got.fields, name).c_str()) > std::atof(valueOr(expected.fields, name).c_str());
    }
    if (std::find(std::begin(kCountedDown), std::end(kCountedDown), name) != std::end(kCountedDown)) {
        return got.number(name) < expected.number(name);
    }
    if (name == "missions") return missionsOf(got) < missionsOf(expected);
    if (name == std::string(kNote) + Brivel::profilenotes::kNextRoundBuffs) return buffsOf(got) > buffsOf(expected);
    const bool paid = isItem(name) || std::find(kPaid.begin(), kPaid.end(), name) != kPaid.end();
    return paid && got.number(name) > expected.number(name);
}

}  // namespace

Progress Progress::of(PlayerRecord& record) {
    Progress progress;
    // The running round as a save brings it in first, the profile left as it was.
    const std::map<std::string, std::string> notes = record.stringMap;
    Brivel::GameWorld* world = Brivel::GameWorld::currentWorld();
    if (world != nullptr) world->saveRound();
    decodeProfile(record, progress.fields);
    record.stringMap = notes;
    // The game writes the user defaults' file at each change.
    for (const auto& [key, value] : userDefaultsOnDisk()) progress.fields[kDefault + key] = value;
    foldNotedCounters(progress.fields);
    decodeKeptRecords(progress.fields);
    if (world != nullptr) {
        std::ostringstream clock;
        clock << std::setprecision(9) << world->timeLeft;
        progress.fields[kRoundClock] = clock.str();
    }
    progress.itemHalfUnits = playthrough::itemHalfUnits(record);
    return progress;
}

long long Progress::number(const std::string& name) const {
    const auto found = fields.find(name);
    return found != fields.end() ? std::atoll(found->second.c_str()) : 0;
}

int Progress::items(Brivel::Item item) const {
    return static_cast<int>(number(kItemFields[static_cast<std::size_t>(item)]));
}

std::vector<Progress::Difference> Progress::differences(const Progress& expected,
                                                        std::optional<int> halfUnitSpread) const {
    std::set<std::string> names;
    for (const auto& [name, value] : fields) names.insert(name);
    for (const auto& [name, value] : expected.fields) names.insert(name);
    std::vector<Difference> found;
    for (const std::string& name : names) {
        if (leftOut(name) || (halfUnitSpread && isItem(name))) continue;
        Difference difference{name, valueOr(fields, name), valueOr(expected.fields, name), false};
        if (difference.value == difference.expected || sameUserDefault(name, difference)) continue;
        difference.paidTwice = paidTwice(*this, expected, name);
        found.push_back(std::move(difference));
    }
    if (halfUnitSpread && std::abs(itemHalfUnits - expected.itemHalfUnits) > *halfUnitSpread) {
        found.push_back({"items in half units", std::to_string(itemHalfUnits),
                         std::to_string(expected.itemHalfUnits) + " within " + std::to_string(*halfUnitSpread),
                         itemHalfUnits > expected.itemHalfUnits});
    }
    return found;
}

std::ostream& operator<<(std::ostream& out, const Progress::Difference& difference) {
    return out << difference.name << ": " << difference.value << " (without an interruption: " << difference.expected
               << (difference.paidTwice ? "; paid twice)" : "; lost)");
}

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    out << "coins " << p.number("coins") << ", exp " << p.number("exp") << ", level " << p.number("level")
        << ", items";
    for (const char* item : kItemFields) out << " " << p.number(item);
    return out << " (" << p.itemHalfUnits << " half units), big level " << p.number("bigLevel") << ", waypoint "
               << p.number("levelIndex") << ", stars " << p.number("runStars") << ", round clock "
               << valueOr(p.fields, kRoundClock);
}

std::map<std::string, std::string> userDefaultsOnDisk() {
    std::map<std::string, std::string> values;
    std::ifstream in(engine2d::platform::UserDefaults::standardUserDefaults().path(), std::ios::binary);
    if (!in) return values;
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(reader, in, &root, &errors)) << errors;
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& value = root[key];
        values[key] = value.isString() ? value.asString() : std::to_string(value.asInt64());
    }
    return values;
}

}  // namespace playthrough::closing
