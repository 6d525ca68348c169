#include "game/foundation/PlayerRecord.h"

// Index: construction and defaults; save-file sections; loading and saving; observers; texts.

#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/GameHooks.h"
#include "game/foundation/KeptNoteReader.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/LocaleTexts.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayerRecordReports.h"
#include "game/foundation/PlayerRecordMissions.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/ProtocolException.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/StringFormat.h"

#include "engine/base/CCLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brivel {
namespace {

using Protocol::ByteBuffer;
using Protocol::ByteReader;

PlayerRecordMissions* gMissions = nullptr;
const KeptNoteReader* gKeptNoteReader = nullptr;

int currentLanguage() {
    engine2d::CCApplication* application = engine2d::CCApplication::sharedApplication();
    return application != nullptr ? static_cast<int>(application->getCurrentLanguage()) : 0;
}

void appendIntList(ByteBuffer& buffer, const std::vector<int>& values) {
    buffer.appendInt32(static_cast<std::int32_t>(values.size()));
    for (const int value : values) buffer.appendInt32(value);
}

// Count-prefixed values; a count of 0 or less reads nothing.
std::vector<int> readIntList(ByteReader& reader) {
    std::vector<int> values;
    const int count = reader.readInt32();
    for (int i = 0; i < count; ++i) values.push_back(reader.readInt32());
    return values;
}

// A note as the record lays it out: its key, a separating byte, its value.
void appendNote(ByteBuffer& buffer, const std::string& key, const std::string& value) {
    buffer.appendString(key);
    buffer.appendByte(1);
    buffer.appendString(value);
}

void writeSections(const PlayerRecord& record, ByteBuffer& buffer) {
    buffer.appendString(record.name);  // 1
    for (const int value : {record.character, record.level, record.exp, record.bigLevel,
                            record.levelIndex, record.runStars, record.playSeconds, record.coins,
                            record.eyeItems, record.broomItems, record.clockItems,
                            record.bombItems, record.rebornItems, record.spins}) {
        buffer.appendInt32(value);  // 2
    }
    buffer.appendBool(record.musicOn);  // 3
    buffer.appendBool(record.effectsOn);
    for (const int value : {record.endlessRecord, record.winStreak, record.reserved,
                            record.guideStep, record.bonusRecord}) {
        buffer.appendInt32(value);  // 4
    }
    buffer.appendBool(record.gamblingGuideShown);  // 5
    buffer.appendBool(false);                      // firstRun: every saved file has been read
    buffer.appendBool(record.tutorialOfferPending);
    buffer.appendBool(record.beginnerHintPending);
    buffer.appendBool(record.bonusHelpPending);
    buffer.appendInt32(record.languageIndex);  // 6
    appendIntList(buffer, record.crowns);      // 7
    buffer.appendInt32(static_cast<std::int32_t>(record.skills.size()));  // 8
    for (const PlayerRecord::SkillEntry& skill : record.skills) {
        buffer.appendInt32(skill.type);
        buffer.appendInt32(skill.level);
    }
    appendIntList(buffer, record.unlockedCharacters);  // 9
    (gMissions != nullptr ? gMissions->savedMissions() : SavedMissions()).write(buffer);  // 10
    appendIntList(buffer, record.bigLevelProgress);  // 11
    for (const int value : {record.roundsPlayed, record.correctFinds, record.obstaclesTapped,
                            record.doubleRounds, record.eyeItemsUsed, record.boxesOpened,
                            record.roundsWon, record.endlessRounds, record.clockItemsUsed}) {
        buffer.appendInt32(value);  // 12
    }
    buffer.appendInt32(static_cast<std::int32_t>(record.stringMap.size()));  // 13
    for (const auto& [key, value] : record.stringMap) appendNote(buffer, key, value);
}

// What makes a record other than the game writes; thrown by the section reader.
struct Malformed {
    const char* why;
};

// A flag as the game writes it: 1 or 0.
bool readFlag(ByteReader& reader) {
    const std::uint8_t byte = reader.readByte();
    if (byte > 1) throw Malformed{"a flag is neither 0 nor 1"};
    return byte == 1;
}

// Throws Protocol::Exception when the reader runs out, Malformed for what the game never writes;
// answers the notes that repeat a key before them, which go.
std::size_t readSections(ByteReader& reader, PlayerRecord& record, SavedMissions& missions) {
    const std::size_t recordBytes = reader.remaining();
    record.name = reader.readString();  // 1
    for (int* field : {&record.character, &record.level, &record.exp, &record.bigLevel,
                       &record.levelIndex, &record.runStars, &record.playSeconds, &record.coins,
                       &record.eyeItems, &record.broomItems, &record.clockItems,
                       &record.bombItems, &record.rebornItems, &record.spins}) {
        *field = reader.readInt32();  // 2
    }
    record.musicOn = readFlag(reader);  // 3
    record.effectsOn = readFlag(reader);
    for (int* field : {&record.endlessRecord, &record.winStreak, &record.reserved,
                       &record.guideStep, &record.bonusRecord}) {
        *field = reader.readInt32();  // 4
    }
    for (bool* field : {&record.gamblingGuideShown, &record.firstRun,
                        &record.tutorialOfferPending, &record.beginnerHintPending,
                        &record.bonusHelpPending}) {
        *field = readFlag(reader);  // 5
    }
    reader.readInt32();  // 6: the language is the platform's, not the file's

    record.crowns = readIntList(reader);  // 7
    record.skills.clear();                // 8
    const int skillCount = reader.readInt32();
    for (int i = 0; i < skillCount; ++i) {
        const int type = reader.readInt32();
        record.skills.push_back({type, reader.readInt32()});
    }

    record.unlockedCharacters = readIntList(reader);               // 9
    missions = SavedMissions::read(reader);                        // 10
    record.bigLevelProgress = readIntList(reader);                 // 11
    for (int* field : {&record.roundsPlayed, &record.correctFinds, &record.obstaclesTapped,
                       &record.doubleRounds, &record.eyeItemsUsed, &record.boxesOpened,
                       &record.roundsWon, &record.endlessRounds, &record.clockItemsUsed}) {
        *field = reader.readInt32();  // 12
    }
    record.stringMap.clear();  // 13: a repeated key keeps its first value
    std::size_t repeated = 0;
    const int entryCount = reader.readInt32();
    for (int i = 0; i < entryCount; ++i) {
        std::string key = reader.readString();
        reader.readByte();
        std::string value = reader.readString();
        if (!record.stringMap.emplace(std::move(key), std::move(value)).second) ++repeated;
    }
    if (reader.remaining() != 0) throw Malformed{"bytes follow its last field"};
    // Whatever a future section holds, a record this large beside its kept rounds is none the game
    // wrote, and every save that carried it on would leave no room for the running rounds.
    if (!PlayerRecordFile::withinBudget(recordBytes, record.keptRoundBytes())) {
        throw Malformed{"it holds more beside its kept rounds than any profile the game writes"};
    }
    return repeated;
}

// Counts, amounts and records stop far beyond any play and far below the int range, so counting
// on from a bounded value never overflows.
constexpr int kMostSavedCount = 1000000000;
constexpr int kMostSavedLevelIndex = 1000;
constexpr int kSavedCharacterCount = 11;
constexpr int kNoSavedCrown = 3;

struct FieldBound {
    const char* name;
    int PlayerRecord::*field;
    int least;
    int most;
};

constexpr FieldBound kFieldBounds[] = {
    {"character", &PlayerRecord::character, 0, kSavedCharacterCount},
    {"level", &PlayerRecord::level, 1, kMostSavedCount},
    {"exp", &PlayerRecord::exp, 0, kMostSavedCount},
    // One past the last: where the seventh big level's stage clear leaves it.
    {"bigLevel", &PlayerRecord::bigLevel, 1, kBigLevelCount + 1},
    {"levelIndex", &PlayerRecord::levelIndex, 1, kMostSavedLevelIndex},
    {"runStars", &PlayerRecord::runStars, 0, kMostSavedCount},
    {"playSeconds", &PlayerRecord::playSeconds, 0, kMostSavedCount},
    {"coins", &PlayerRecord::coins, 0, kMostSavedCount},
    {"eyeItems", &PlayerRecord::eyeItems, 0, kMostSavedCount},
    {"broomItems", &PlayerRecord::broomItems, 0, kMostSavedCount},
    {"clockItems", &PlayerRecord::clockItems, 0, kMostSavedCount},
    {"bombItems", &PlayerRecord::bombItems, 0, kMostSavedCount},
    {"rebornItems", &PlayerRecord::rebornItems, 0, kMostSavedCount},
    {"spins", &PlayerRecord::spins, 0, kMostSavedCount},
    {"endlessRecord", &PlayerRecord::endlessRecord, 0, kMostSavedCount},
    {"winStreak", &PlayerRecord::winStreak, 0, kMostSavedCount},
    {"guideStep", &PlayerRecord::guideStep, 0, 3},
    {"bonusRecord", &PlayerRecord::bonusRecord, 0, kMostSavedCount},
    {"roundsPlayed", &PlayerRecord::roundsPlayed, 0, kMostSavedCount},
    {"correctFinds", &PlayerRecord::correctFinds, 0, kMostSavedCount},
    {"obstaclesTapped", &PlayerRecord::obstaclesTapped, 0, kMostSavedCount},
    {"doubleRounds", &PlayerRecord::doubleRounds, 0, kMostSavedCount},
    {"eyeItemsUsed", &PlayerRecord::eyeItemsUsed, 0, kMostSavedCount},
    {"boxesOpened", &PlayerRecord::boxesOpened, 0, kMostSavedCount},
    {"roundsWon", &PlayerRecord::roundsWon, 0, kMostSavedCount},
    {"endlessRounds", &PlayerRecord::endlessRounds, 0, kMostSavedCount},
    {"clockItemsUsed", &PlayerRecord::clockItemsUsed, 0, kMostSavedCount},
};

// The number a text of decimal digits says, saturating at the int range; nothing for any other text.
std::optional<int> digitsValue(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    return static_cast<int>(value);
}

// The note of a count within [0, kMostSavedCount], as the game prints it; nothing for a text that
// is no such count.
std::optional<std::string> countNote(const std::string& text) {
    const std::optional<int> count = digitsValue(text);
    if (!count || *count > kMostSavedCount) return std::nullopt;
    return std::to_string(*count);
}

using Reading = KeptNoteReader::Reading;

// What becomes of a note whose writer would write `form` (none: a note it never writes): kept,
// rewritten to it, or dropped.
Reading settle(std::string& text, const std::optional<std::string>& form) {
    if (!form) return Reading::kRefused;
    if (*form == text) return Reading::kWhole;
    text = *form;
    return Reading::kBounded;
}

// A note kept for the rounds as their reader reads it; kept by its key alone without one.
Reading readKept(KeptNoteReader::Note kind, const char* fileName, std::string& text) {
    return gKeptNoteReader != nullptr ? gKeptNoteReader->read(kind, fileName, text) : Reading::kWhole;
}

// The note in its row's form, within what play makes of it, rewritten in place when it is kept in
// another: the level-ups owed never more than the levels gained, the reborn seconds owed as "1",
// the gift of the profile's own guide step, a list of buff counters not all 0, each count as the
// game prints it, a reward given as "1", the notes kept for the rounds as their reader takes them
// (one never read until its mode's next round could keep every save from fitting).
Reading readNote(const profilenotes::Note& row, std::string& text, const PlayerRecord& record) {
    using profilenotes::NoteForm;
    switch (row.form) {
        case NoteForm::kLevelUps: {
            const std::optional<int> count = digitsValue(text);
            const int most = record.level - 1;  // one screen at most for each level gained
            const bool owes = count && *count >= 1 && most > 0;
            return settle(text, owes ? std::optional<std::string>(std::to_string(std::min(*count, most))) : std::nullopt);
        }
        case NoteForm::kOne:
            return text == "1" ? Reading::kWhole : Reading::kRefused;
        case NoteForm::kGuideStep:
            return text == std::to_string(record.guideStep) ? Reading::kWhole : Reading::kRefused;
        case NoteForm::kCount:
            return settle(text, countNote(text));
        case NoteForm::kBuffs: {
            // Its writer drops the note once every counter is 0.
            const std::optional<NextGameBuffs::Counters> counters = NextGameBuffs::parse(text);
            const bool any = counters && std::any_of(counters->begin(), counters->end(), [](int count) { return count > 0; });
            return settle(text, any ? std::optional<std::string>(NextGameBuffs::format(*counters)) : std::nullopt);
        }
        case NoteForm::kGiven:
            return settle(text, std::string("1"));  // given all the same: the reward is not paid again
        case NoteForm::kKeptRound:
            return readKept(KeptNoteReader::Note::kRound, row.roundFile, text);
        case NoteForm::kKeptResult:
            return readKept(KeptNoteReader::Note::kResult, row.roundFile, text);
        case NoteForm::kMoved:
            return readKept(KeptNoteReader::Note::kMoved, row.roundFile, text);
    }
    return Reading::kRefused;
}

// "<count> <what>", the plural for any count but one.
std::string counted(std::size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// The notes of the string map, each read in its form (readNote) and named under its key when it
// is bounded or dropped. Notes under keys the game never writes, and a key's repeats after its
// first value, come only from a crafted file: they go, counted, since each save would carry them
// on.
template <class Name>
void boundNotes(PlayerRecord& record, std::size_t repeated, const Name& name) {
    std::map<std::string, std::string>& notes = record.stringMap;
    for (const profilenotes::Note& row : profilenotes::noteTable()) {
        const auto entry = notes.find(row.key);
        if (entry == notes.end()) continue;
        const Reading reading = readNote(row, entry->second, record);
        if (reading == Reading::kWhole) continue;
        name(row.key);
        if (reading == Reading::kRefused) notes.erase(entry);
    }
    std::size_t unknown = 0;
    for (auto entry = notes.begin(); entry != notes.end();) {
        if (profilenotes::findNote(entry->first) != nullptr) {
            ++entry;
        } else {
            entry = notes.erase(entry);
            ++unknown;
        }
    }
    if (repeated > 0) name(counted(repeated, "repeated note"));
    if (unknown > 0) name(counted(unknown, "unknown note"));
}

// Whether the byte starts a UTF-8 character: it does not continue a sequence.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The name cut to what character select's field takes: at most its characters, of at most four
// bytes each (a sequence cut short goes whole).
std::string nameWithinTheField(const std::string& name) {
    constexpr std::size_t kMostBytes = 4 * PlayerRecord::kNameCharacterLimit;
    std::size_t end = 0;
    int characters = 0;
    for (std::size_t i = 0; i < name.size() && i < kMostBytes; ++i) {
        if (startsCharacter(name[i]) && ++characters > PlayerRecord::kNameCharacterLimit) break;
        end = i + 1;
    }
    if (end < name.size()) {
        while (end > 0 && !startsCharacter(name[end])) --end;
    }
    return name.substr(0, end);
}

// Drops the ids that are not known or come again, keeping the order of the rest; true when any went.
template <class Known>
bool keepEachKnownOnce(std::vector<int>& ids, const Known& known) {
    std::set<int> seen;
    const std::size_t count = ids.size();
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](int id) { return !known(id) || !seen.insert(id).second; }),
              ids.end());
    return ids.size() != count;
}

// Brings every field of a read record to the form and size play makes of it; returns the names
// of the fields that were not, comma-separated (empty when none was).
std::string boundSavedFields(PlayerRecord& record, SavedMissions& missions, std::size_t repeatedNotes) {
    std::vector<std::string> names;  // a note's key may go before they are joined
    const auto note = [&names](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    if (std::string name = nameWithinTheField(record.name); name != record.name) {
        record.name = std::move(name);
        note("name");
    }
    for (const FieldBound& bound : kFieldBounds) {
        int& value = record.*bound.field;
        if (value >= bound.least && value <= bound.most) continue;
        value = std::clamp(value, bound.least, bound.most);
        note(bound.name);
    }
    if (record.crowns.size() != static_cast<std::size_t>(kBigLevelCount)) {  // one for each big level
        record.crowns.resize(kBigLevelCount, kNoSavedCrown);
        note("crowns");
    }
    for (int& crown : record.crowns) {
        if (crown < 0 || crown > kNoSavedCrown) {
            crown = kNoSavedCrown;
            note("crowns");
        }
    }
    std::map<int, int> skills;  // in type order; a repeated type keeps its highest level
    for (const PlayerRecord::SkillEntry& skill : record.skills) {
        auto [entry, added] = skills.emplace(skill.type, skill.level);
        if (added) continue;
        entry->second = std::max(entry->second, skill.level);
        note("skills");
    }
    record.skills.clear();
    for (const auto& [type, level] : skills) record.skills.push_back({type, level});
    const auto unknownSkill = [](const PlayerRecord::SkillEntry& skill) {
        return skill.type < 0 || skill.type >= SkillTable::kSkillTypeCount || skill.level < 1;
    };
    if (std::any_of(record.skills.begin(), record.skills.end(), unknownSkill)) {
        record.skills.erase(std::remove_if(record.skills.begin(), record.skills.end(), unknownSkill),
                            record.skills.end());
        note("skills");
    }
    for (PlayerRecord::SkillEntry& skill : record.skills) {
        if (skill.level <= SkillTable::kMaxSkillLevel) continue;
        skill.level = SkillTable::kMaxSkillLevel;
        note("skills");
    }
    if (keepEachKnownOnce(record.unlockedCharacters, [](int id) { return id >= 1 && id <= kSavedCharacterCount; })) {
        note("unlockedCharacters");
    }
    if (gMissions != nullptr && keepEachKnownOnce(missions.ids, [](int id) { return gMissions->knowsMission(id); })) {
        note("missions");
    }
    // No more are ever active (MissionManager::pickNewMission): the first ones are kept.
    constexpr std::size_t kMostMissions = PlayerRecordMissions::kMaxActiveMissions;
    if (gMissions != nullptr && missions.ids.size() > kMostMissions) {
        note(counted(missions.ids.size() - kMostMissions, "mission") + " past the " + std::to_string(kMostMissions) +
             " active");
        missions.ids.resize(kMostMissions);
    }
    std::vector<int>& progress = record.bigLevelProgress;
    if (progress.empty() || progress.size() > static_cast<std::size_t>(kBigLevelCount)) {
        progress.resize(std::clamp<std::size_t>(progress.size(), 1, kBigLevelCount), 1);
        note("bigLevelProgress");
    }
    for (int& entry : progress) {
        if (entry >= 1 && entry <= kBigLevelCount) continue;
        entry = std::clamp(entry, 1, kBigLevelCount);
        note("bigLevelProgress");
    }
    boundNotes(record, repeatedNotes, note);
    std::string bounded;
    for (const std::string& name : names) bounded.append(bounded.empty() ? "" : ", ").append(name);
    return bounded;
}

}  // namespace

PlayerRecord::PlayerRecord() {
    resetDefaults();
    load();
    recomputeTuning();
}

PlayerRecord::PlayerRecord(Blank) { resetDefaults(); }

void PlayerRecord::setMissions(PlayerRecordMissions* missions) { gMissions = missions; }

PlayerRecordMissions* PlayerRecord::missions() { return gMissions; }

void PlayerRecord::setKeptNoteReader(const KeptNoteReader* reader) { gKeptNoteReader = reader; }

void PlayerRecord::resetDefaults() {
    name = "NoName";
    character = 0;
    level = 1;
    exp = 0;
    bigLevel = 1;
    levelIndex = 1;
    runStars = 0;
    playSeconds = 0;
    coins = 500;
    eyeItems = broomItems = clockItems = bombItems = 5;
    rebornItems = 3;
    spins = 0;
    musicOn = effectsOn = true;
    skills.clear();
    unlockedCharacters.clear();
    bigLevelProgress = {1};
    crowns.assign(7, 3);
    endlessRecord = winStreak = reserved = guideStep = bonusRecord = 0;
    gamblingGuideShown = false;
    firstRun = true;
    tutorialOfferPending = true;
    beginnerHintPending = false;
    bonusHelpPending = true;
    languageIndex = currentLanguage();
    stringMap.clear();
    roundsPlayed = correctFinds = obstaclesTapped = doubleRounds = eyeItemsUsed = 0;
    boxesOpened = roundsWon = endlessRounds = clockItemsUsed = 0;
    interstitialRoundCount = 0;
    resultRestored = false;
    resetTuning();
}

ByteBuffer PlayerRecord::buildSaveBuffer() const {
    ByteBuffer buffer;
    writeSections(*this, buffer);
    return buffer;
}

std::size_t PlayerRecord::keptRoundBytes() const {
    ByteBuffer kept;
    for (const profilenotes::Note& row : profilenotes::noteTable()) {
        const auto entry = stringMap.find(row.key);
        if (row.keptForRounds() && entry != stringMap.end()) appendNote(kept, entry->first, entry->second);
    }
    return kept.length();
}

int PlayerRecord::countCharacters(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), startsCharacter));
}

bool PlayerRecord::readFromBuffer(const ByteBuffer& buffer) { return readRecord(buffer, nullptr) == nullptr; }

const char* PlayerRecord::readRecord(const ByteBuffer& buffer, const char* source) {
    PlayerRecord loaded{Blank{}};
    SavedMissions missions;
    std::size_t repeatedNotes = 0;
    try {
        ByteReader reader(buffer);
        repeatedNotes = readSections(reader, loaded, missions);
    } catch (const Protocol::Exception&) {
        return "it ends before its last field";
    } catch (const Malformed& malformed) {
        return malformed.why;
    }
    const std::string bounded = boundSavedFields(loaded, missions, repeatedNotes);
    if (!bounded.empty()) {
        const std::string from = source != nullptr ? "'" + std::string(source) + "'" : "the record";
        engine2d::ccLog(engine2d::LogLevel::Warning, "profile",
                        "%s holds values no play makes (%s); they are bounded or dropped", from.c_str(),
                        bounded.c_str());
    }
    adoptSavedFields(loaded);
    if (gMissions != nullptr) gMissions->restoreSavedMissions(missions);
    unlockNextBigLevelIfDue();
    return nullptr;
}

void PlayerRecord::adoptSavedFields(PlayerRecord& loaded) {
    name = std::move(loaded.name);
    character = loaded.character;
    level = loaded.level;
    exp = loaded.exp;
    bigLevel = loaded.bigLevel;
    levelIndex = loaded.levelIndex;
    runStars = loaded.runStars;
    playSeconds = loaded.playSeconds;
    coins = loaded.coins;
    eyeItems = loaded.eyeItems;
    broomItems = loaded.broomItems;
    clockItems = loaded.clockItems;
    bombItems = loaded.bombItems;
    rebornItems = loaded.rebornItems;
    spins = loaded.spins;
    musicOn = loaded.musicOn;
    effectsOn = loaded.effectsOn;
    endlessRecord = loaded.endlessRecord;
    winStreak = loaded.winStreak;
    reserved = loaded.reserved;
    guideStep = loaded.guideStep;
    bonusRecord = loaded.bonusRecord;
    gamblingGuideShown = loaded.gamblingGuideShown;
    firstRun = loaded.firstRun;
    tutorialOfferPending = loaded.tutorialOfferPending;
    beginnerHintPending = loaded.beginnerHintPending;
    bonusHelpPending = loaded.bonusHelpPending;
    crowns = std::move(loaded.crowns);
    skills = std::move(loaded.skills);
    unlockedCharacters = std::move(loaded.unlockedCharacters);
    bigLevelProgress = std::move(loaded.bigLevelProgress);
    roundsPlayed = loaded.roundsPlayed;
    correctFinds = loaded.correctFinds;
    obstaclesTapped = loaded.obstaclesTapped;
    doubleRounds = loaded.doubleRounds;
    eyeItemsUsed = loaded.eyeItemsUsed;
    boxesOpened = loaded.boxesOpened;
    roundsWon = loaded.roundsWon;
    endlessRounds = loaded.endlessRounds;
    clockItemsUsed = loaded.clockItemsUsed;
    stringMap = std::move(loaded.stringMap);
}

void PlayerRecord::load() {
    loadedFrom_ = file_.load(
        [this](const ByteBuffer& sections, const char* fileName) { return readRecord(sections, fileName); });
    if (loadedFrom_ == SaveSource::None) firstRun = true;
    // A save whose counters a kill kept from the user defaults: they catch up now.
    writeNotedCounters();
}

bool PlayerRecord::save() {
    GameHooks::shared().keepRunningRound();
    if (!file_.save(buildSaveBuffer(), keptRoundBytes())) return false;
    firstRun = false;
    writeNotedCounters();
    return true;
}

void PlayerRecord::writeNotedCounters() {
    const std::string prefix = profilenotes::kCountPrefix;
    for (auto entry = stringMap.lower_bound(prefix); entry != stringMap.end() && entry->first.rfind(prefix, 0) == 0;) {
        engine2d::setUserDefaultInteger(entry->first.substr(prefix.size()).c_str(), std::atoi(entry->second.c_str()));
        entry = stringMap.erase(entry);
    }
}

void PlayerRecord::addDelegate(PlayerRecordDelegate* delegate) {
    if (delegate != nullptr) delegates.insert(delegate);
}

void PlayerRecord::removeDelegate(PlayerRecordDelegate* delegate) { delegates.erase(delegate); }

void PlayerRecord::removeAllDelegates() { delegates.clear(); }

void PlayerRecord::notifyDelegates(int changeKind) {
    const std::set<PlayerRecordDelegate*> current = delegates;
    for (PlayerRecordDelegate* delegate : current) {
        if (delegates.count(delegate) != 0) delegate->onRecordChanged(changeKind);
    }
}

std::string PlayerRecord::localizedResourcePath(const std::string& fileName) const {
    const char* folder = languageIndex == 1 ? "cn" : languageIndex == 2 ? "zhk" : "en";
    return std::string("localeRes/") + folder + "/" + fileName;
}

std::string PlayerRecord::formatNotificationText() const {
    const int last = static_cast<int>(kNotificationTexts.size()) - 1;
    const char* text = kNotificationTexts[static_cast<std::size_t>(randomInt(0, last))];
    return formatString(LocaleTable::sharedLocaleTable()->localize(text).c_str(), name);
}

}  // namespace Brivel
