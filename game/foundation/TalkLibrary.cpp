/*
 * Parses the talk files into keyed dialogue maps, with one TalkTextReader per file, and owns the
 * single shared library. loadAll clears the maps and then reads the story, start, boss, mission,
 * tutorial and guide texts in that order. Story and tutorial blocks share levelTalks, and store
 * keeps the first dialogue under a key, so a story block wins over a tutorial block with the same
 * key. Each reader nests one loop per key part, and each loop ends on a negative number or when
 * the reader stops. The level and start readers also fill resultTalks, and the level and guide
 * readers fill the step groups.
 */
#include "game/foundation/TalkLibrary.h"

#include "engine/base/CCLog.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/ResourceFiles.h"
#include "game/foundation/TalkTextReader.h"

#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Brivel {
namespace {

using engine2d::LogLevel;

constexpr const char* kTalkLogTag = "talk";
constexpr const char* kStoryFile = "talk/story_talk.txt";
constexpr const char* kStartFile = "talk/start_talk.txt";
constexpr const char* kBossFile = "talk/boss_talk.txt";
constexpr const char* kMissionFile = "talk/mission_talk.txt";
constexpr const char* kTutorialFile = "talk/tutoral_talk.txt";
constexpr const char* kGuideFile = "talk/guide_talk.txt";
constexpr const char* kTeamFile = "localeRes/cn/team.txt";

// Set by the constructor and cleared by the destructor only while it still points at that
// instance; createSharedLibrary tests it so that only one library is made.
TalkLibrary* gTalkLibrary = nullptr;

// a x 1000000 + b x 10000 + c x 100 + extra into key; false when it does not fit an int.
bool makeKey(long long a, long long b, long long c, long long extra, int& key) {
    // Computed in long long so that large parts cannot overflow before the range check. For
    // example a 2, b 3, c 4 and extra 1 give 2030401. A b, c or extra of 100 or more runs into the
    // next part's digits.
    const long long value = a * 1000000 + b * 10000 + c * 100 + extra;
    if (value < INT_MIN || value > INT_MAX) return false;
    key = static_cast<int>(value);
    return true;
}

// Stores the dialogue unless the key is taken; a key that cannot be an int is logged.
void store(TalkLibrary::TalkMap& map, bool keyFits, int key, TalkInfo talk, const char* source) {
    if (!keyFits) {
        engine2d::ccLog(LogLevel::Warning, kTalkLogTag, "'%s': a dialogue key is out of range; left out",
                        source);
        return;
    }
    // emplace leaves an existing entry alone, so the first dialogue read under a key is the one
    // kept.
    map.emplace(key, std::move(talk));
}

// A word read where a number may stand, as atoi reads it: no number gives 0.
int wordToInt(const std::string& word) {
    // strtol reads a leading number and ignores what follows, so "12x" gives 12 and "win" gives 0;
    // the long is clamped to the int range before the cast.
    const long value = std::strtol(word.c_str(), nullptr, 10);
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// The speaker count and that many words; false when the text ended before the count.
bool readSpeakers(TalkTextReader& reader, TalkInfo& talk) {
    // A negative count reads no speakers. Only a stop while reading the count itself is a failure;
    // speakers cut off by the end of the text are simply left out.
    const int count = reader.number(0);
    if (reader.stopped()) return false;
    for (int i = 0; i < count && !reader.stopped(); ++i) {
        std::string speaker = reader.word();
        if (!reader.stopped()) talk.speakers.push_back(std::move(speaker));
    }
    return true;
}

// Lines of "index text" up to an index of 0 or less, which is answered; its text is dropped.
int readIndexedLines(TalkTextReader& reader, TalkInfo& talk, bool boss, int group) {
    // With an ending of 0, a text that runs out answers 0 and ends the loop just as a terminator
    // would.
    int index = reader.number(0);
    std::string text = reader.restOfLine();
    while (index >= 1) {
        talk.lines.push_back(TalkLine{index, 0, std::move(text)});
        if (boss) {
            // Only a boss dialogue that actually gets a line is marked, which is what TalkInfo's
            // bossTalk field promises.
            talk.bossTalk = true;
            talk.bossNumber = group;
        }
        index = reader.number(0);
        text = reader.restOfLine();
    }
    return index;
}

// Lines of "index param text" up to an index below 1, which is answered; at the text's end, the
// last index read.
int readParamLines(TalkTextReader& reader, TalkInfo& talk) {
    // With an ending of -1, a text that runs out answers -1, never the 0 that would make
    // readTalkBlock read guide steps.
    int index = reader.number(-1);
    while (index >= 1) {
        const int param = reader.number(0);
        // A line whose param is missing is dropped, and its index is returned.
        if (reader.stopped()) break;
        talk.lines.push_back(TalkLine{index, param, reader.restOfLine()});
        index = reader.number(-1);
    }
    return index;
}

// A guide file's step list: entries of "kind count word|" and one separating character.
GuideStepGroup parseGuideSteps(std::string list, int a, int b, int c) {
    GuideStepGroup group{a, b, c, {}};
    if (!list.empty()) list.erase(0, 1);  // the blank after the 0
    // For " 1 3 door| 2 5 key|", the leading blank goes first. The first round takes kind 1, count
    // 3 and "door", the text between the blank and the bar, then drops the bar and the one
    // character after it. The second round gives kind 2, count 5 and "key".
    for (std::size_t blank = list.find(' '); blank != std::string::npos; blank = list.find(' ')) {
        GuideStep step;
        step.kind = wordToInt(list.substr(0, blank));
        list.erase(0, blank + 1);
        blank = list.find(' ');
        // An entry that lacks its count or its bar ends the list and is not added.
        if (blank == std::string::npos) break;
        step.count = wordToInt(list.substr(0, blank));
        // The erase stops before the blank and keeps it, which is why the target starts at index
        // 1.
        list.erase(0, blank);
        const std::size_t bar = list.find('|');
        if (bar == std::string::npos) break;
        step.target = list.substr(1, bar - 1);
        list.erase(0, bar + 1);
        group.steps.push_back(std::move(step));
        if (list.empty()) break;
        list.erase(0, 1);
    }
    return group;
}

}  // namespace

// The global is set before loading. The constructor is private, so createSharedLibrary is the way
// to make a library.
TalkLibrary::TalkLibrary() {
    gTalkLibrary = this;
    loadAll();
}

TalkLibrary::~TalkLibrary() {
    if (gTalkLibrary == this) gTalkLibrary = nullptr;
}

void TalkLibrary::createSharedLibrary() {
    // The new library registers itself in the constructor, so the pointer is not stored here; a
    // second call does nothing.
    if (gTalkLibrary == nullptr) new TalkLibrary();
}

// The destructor resets the global, so sharedLibrary answers null afterwards; with no library this
// deletes a null pointer, which does nothing.
void TalkLibrary::purgeSharedLibrary() { delete gTalkLibrary; }

TalkLibrary* TalkLibrary::sharedLibrary() { return gTalkLibrary; }

void TalkLibrary::loadAll() {
    // guideStepGroups is not cleared here; readGuideTalks empties it before it reads the guide
    // file.
    for (TalkMap* map :
         {&bossTalks, &missionTalks, &guideTalks, &levelTalks, &resultTalks, &startTalks}) {
        map->clear();
    }
    teamText.clear();
    levelStepGroups.clear();
    // The story file is read before the tutorial file, into the same map. On a shared key the
    // story dialogue stays, and levelStepGroups holds the story groups before the tutorial ones.
    loadLevelTalks(kStoryFile, levelTalks);
    loadStartTalks(kStartFile, startTalks);
    loadBossTalks();
    loadMissionTalks();
    loadLevelTalks(kTutorialFile, levelTalks);
    loadGuideTalks();
    loadTeamText();
}

const TalkInfo* TalkLibrary::findTalkByKey(int a, int b, int c, bool variant,
                                           const TalkMap& map) const {
    int key = 0;
    // A key that does not fit an int answers null, since no dialogue can be stored under such a
    // key.
    if (!makeKey(a, b, c, variant ? 1 : 0, key)) return nullptr;
    const auto found = map.find(key);
    if (found == map.end() || found->second.lines.empty()) return nullptr;
    return &found->second;
}

const TalkInfo* TalkLibrary::findStartTalk(int bigLevel, int level, bool variant) const {
    return findTalkByKey(bigLevel, level, 0, variant, startTalks);
}

const TalkInfo* TalkLibrary::findResultTalk(int bigLevel, int level, bool won,
                                            bool variant) const {
    // A loss goes to position 1, that is + 100. This matches both the result keys of the level
    // reader and the extra of 100 used by the start reader; for example big level 2, level 3, lost
    // gives 2030100.
    return findTalkByKey(bigLevel, level, won ? 0 : 1, variant, resultTalks);
}

const TalkInfo* TalkLibrary::findGuideTalk(int a, int b, int c, bool variant) const {
    int key = 0;
    if (!makeKey(a, b, c, variant ? 1 : 0, key)) return nullptr;
    const auto found = guideTalks.find(key);
    return found != guideTalks.end() ? &found->second : nullptr;
}

const TalkInfo* TalkLibrary::pickRandomTalkInGroup(int group) const {
    std::vector<const TalkInfo*> talks;
    for (const auto& [key, talk] : bossTalks) {
        // Boss keys are group x 100 + variant, with variants 1 to 99, so dividing by 100 gives the
        // group; key 503 belongs to group 5.
        if (key / 100 == group) talks.push_back(&talk);
    }
    if (talks.empty()) return nullptr;
    return talks[static_cast<std::size_t>(randomInt(0, static_cast<int>(talks.size()) - 1))];
}

const TalkInfo* TalkLibrary::pickRandomTalkNear(int talkId) const {
    // At INT_MAX, id + 1 would overflow, so only id itself is looked up.
    const int key = talkId < INT_MAX ? randomInt(talkId, talkId + 1) : talkId;
    const auto found = missionTalks.find(key);
    return found != missionTalks.end() ? &found->second : nullptr;
}

void TalkLibrary::loadLevelTalks(const char* path, TalkMap& target) {
    readLevelTalks(readResourceText(path), target, path);
}

void TalkLibrary::loadStartTalks(const char* path, TalkMap& target) {
    readStartTalks(readResourceText(path), target, path);
}

void TalkLibrary::loadBossTalks() { readBossTalks(readResourceText(kBossFile), kBossFile); }

void TalkLibrary::loadMissionTalks() {
    readMissionTalks(readResourceText(kMissionFile), kMissionFile);
}

void TalkLibrary::loadGuideTalks() { readGuideTalks(readResourceText(kGuideFile), kGuideFile); }

void TalkLibrary::loadTeamText() {
    const std::string text = readResourceText(kTeamFile);
    // Keeps the text up to the first zero byte; when there is none, find answers npos and substr
    // keeps all of it.
    teamText = text.substr(0, text.find('\0'));
}

void TalkLibrary::readLevelTalks(std::string_view text, TalkMap& target, const char* source) {
    TalkTextReader reader(text, source);
    // Each nesting level reads numbers with an ending of -1, so a negative number or the end of
    // the text closes that level, and the enclosing loop reads its next number.
    for (int a = reader.number(-1); a >= 0; a = reader.number(-1)) {
        for (int b = reader.number(-1); b >= 0; b = reader.number(-1)) {
            // The loop header does not read c again. After a block, the next word is either "win",
            // which starts the result blocks and leaves the position list, or the next position,
            // converted by wordToInt, so a negative word ends the list.
            for (int c = reader.number(-1); c >= 0 && !reader.stopped();) {
                readTalkBlock(reader, a, b, c, target, false, false);
                const std::string word = reader.word();
                if (word == "win") {
                    // Result blocks go under position 0 for a win and 1 for a fail, whatever c is.
                    readTalkBlock(reader, a, b, 0, resultTalks, true, true);
                    if (reader.word() == "fail") {
                        readTalkBlock(reader, a, b, 0, resultTalks, true, false);
                    }
                    reader.word();  // stands for the end of the position list
                    break;
                }
                c = wordToInt(word);
            }
        }
    }
}

void TalkLibrary::readTalkBlock(TalkTextReader& reader, int a, int b, int c, TalkMap& target,
                                bool result, bool won) {
    TalkInfo talk;
    // A block cut off before its speaker count stores nothing.
    if (!readSpeakers(reader, talk)) return;
    const int index = readParamLines(reader, talk);
    // An index of 0 ends the lines. In a result block the rest of that line is skipped; in an
    // ordinary block, triples of kind, count and target follow until a negative kind.
    if (index == 0 && result) {
        reader.restOfLine();
    } else if (index == 0) {
        GuideStepGroup group{a, b, c, {}};
        for (int kind = reader.number(-1); kind >= 0; kind = reader.number(-1)) {
            GuideStep step;
            step.kind = kind;
            step.count = reader.number(0);
            step.target = reader.word();
            if (reader.stopped()) break;
            group.steps.push_back(std::move(step));
        }
        // The group is added even with no steps, under the block's a, b and c.
        levelStepGroups.push_back(std::move(group));
    }
    int key = 0;
    const bool fits = makeKey(a, b, result ? (won ? 0 : 1) : c, 0, key);
    store(target, fits, key, std::move(talk), reader.source());
}

void TalkLibrary::readStartTalks(std::string_view text, TalkMap& target, const char* source) {
    TalkTextReader reader(text, source);
    for (int a = reader.number(-1); a >= 0; a = reader.number(-1)) {
        // Works like the position loop of readLevelTalks, one level lower: after a block, the next
        // word is either "win" or the next level number.
        for (int b = reader.number(-1); b >= 0 && !reader.stopped();) {
            readTalkBlockFlat(reader, a, b, target, false, false);
            const std::string word = reader.word();
            if (word == "win") {
                readTalkBlockFlat(reader, a, b, resultTalks, true, true);
                if (reader.word() == "fail") readTalkBlockFlat(reader, a, b, resultTalks, true, false);
                reader.word();  // stands for the end of the level list
                break;
            }
            b = wordToInt(word);
        }
    }
}

void TalkLibrary::readTalkBlockFlat(TalkTextReader& reader, int a, int b, TalkMap& target,
                                    bool result, bool won) {
    TalkInfo talk;
    if (!readSpeakers(reader, talk)) return;
    const int index = readParamLines(reader, talk);
    if (index == 0) reader.restOfLine();
    int key = 0;
    // A fail block takes extra 100, the same key that position 1 would give, so findResultTalk
    // finds it; start and win blocks sit at position 0.
    const bool fits = makeKey(a, b, 0, result && !won ? 100 : 0, key);
    store(target, fits, key, std::move(talk), reader.source());
}

void TalkLibrary::readBossTalks(std::string_view text, const char* source) {
    TalkTextReader reader(text, source);
    // With an ending of 0, the end of the text answers 0 and closes both loops.
    for (int group = reader.number(0); group >= 1; group = reader.number(0)) {
        for (int variant = reader.number(0); variant >= 1; variant = reader.number(0)) {
            TalkInfo talk;
            // Speakers are read without a check for a stop; a stopped reader then yields no lines,
            // and the empty dialogue is skipped below.
            readSpeakers(reader, talk);
            readIndexedLines(reader, talk, true, group);
            if (talk.lines.empty()) continue;
            // A variant of 100 or more would be read as one of the next group.
            if (variant > 99) {
                engine2d::ccLog(LogLevel::Warning, kTalkLogTag,
                                "'%s': boss %d variant %d is out of range; left out", source,
                                group, variant);
                continue;
            }
            int key = 0;
            // For example group 5, variant 3 gives key 503.
            const bool fits = makeKey(0, 0, group, variant, key);
            store(bossTalks, fits, key, std::move(talk), source);
        }
    }
}

void TalkLibrary::readMissionTalks(std::string_view text, const char* source) {
    TalkTextReader reader(text, source);
    // A mission dialogue is filed under its id alone, with no other key parts.
    for (int id = reader.number(0); id >= 1; id = reader.number(0)) {
        TalkInfo talk;
        readSpeakers(reader, talk);
        const int ending = readIndexedLines(reader, talk, false, 0);
        // Copied rather than moved, so that talk, with its speakers, can serve the second list.
        if (!talk.lines.empty()) missionTalks.emplace(id, talk);
        // A list ended by -2 goes on with a second list, kept only when the first was empty.
        if (ending == -2) {
            // The speakers stay; only the lines are read again for the second list.
            talk.lines.clear();
            readIndexedLines(reader, talk, false, 0);
            if (!talk.lines.empty()) missionTalks.emplace(id, std::move(talk));
        }
    }
}

void TalkLibrary::readGuideTalks(std::string_view text, const char* source) {
    // Both containers are emptied here, so calling this reader on its own replaces the guide data.
    guideTalks.clear();
    guideStepGroups.clear();
    TalkTextReader reader(text, source);
    for (int a = reader.number(-1); a >= 0; a = reader.number(-1)) {
        for (int b = reader.number(-1); b >= 0; b = reader.number(-1)) {
            for (int c = reader.number(-1); c >= 0; c = reader.number(-1)) {
                TalkInfo talk;
                // A stop before the speaker count ends only this position list; the outer loops
                // then get -1 from the stopped reader and end as well.
                if (!readSpeakers(reader, talk)) break;
                int index = reader.number(-1);
                std::string line = reader.restOfLine();
                while (index >= 1) {
                    talk.lines.push_back(TalkLine{index, 0, std::move(line)});
                    index = reader.number(-1);
                    // A 0 after at least one line brings in the step list on the rest of its line,
                    // which still holds the blank that parseGuideSteps drops first. A 0 as the
                    // very first index gives no step list.
                    if (index == 0) {
                        guideStepGroups.push_back(parseGuideSteps(reader.restOfLine(), a, b, c));
                        break;
                    }
                    line = reader.restOfLine();
                }
                int key = 0;
                const bool fits = makeKey(a, b, c, 0, key);
                // Stored even without lines, which is why findGuideTalk does not check for them.
                store(guideTalks, fits, key, std::move(talk), source);
            }
        }
    }
}

}  // namespace Brivel
