/*
 * Derives the record's numbers: play tuning from skills and character, experience and levelling,
 * rank titles, skill upgrades, character unlocks and the opening of big levels. recomputeTuning
 * rebuilds tuning from its defaults each time so that effects do not stack, while applySkillLevel
 * is also called on its own after an upgrade. addExp climbs levels through setLevel, which checks
 * level missions; experience that arrives while a climb is running is queued in expAfterClimb_
 * through climbing_. The owed level-ups are stored as text in stringMap, and the size of
 * bigLevelProgress counts the open big levels.
 */
#include "game/foundation/PlayerRecord.h"

// Index: tuning; experience and levels; rank titles; skills; characters; big levels.

#include "engine/base/NumberConversion.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecordReports.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/StringFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <system_error>
#include <limits>
#include <utility>

namespace Brivel {

namespace {

constexpr int kMaxSkillLevel = SkillTable::kMaxSkillLevel;
using profilenotes::kLevelUpsOwed;

// Level reached mapped to its achievement, looked up in setLevel.
constexpr std::pair<int, const char*> kLevelAchievements[] = {
    {2, "grp.lvlup"},      {5, "grp.lvl5"},       {10, "grp.lmq.lvl10"},
    {20, "grp.lvl20"},     {40, "grp.lmq.lvl40"}, {60, "grp.lmq.lvl60"},
};
// Skill type mapped to the achievement for reaching its maximum.
constexpr std::pair<int, const char*> kSkillMaxAchievements[] = {
    {0, "grp.shiliMax"}, {4, "grp.yunchouMax"}, {9, "grp.caishenMax"}, {11, "grp.chaojiMax"}};
// Number of unlocked characters mapped to an achievement; the first character counts, so 2
// unlocked reports "grp.unlockCharacter1".
constexpr std::pair<int, const char*> kCharacterCountAchievements[] = {
    {2, "grp.unlockCharacter1"}, {6, "grp.unlockCharacter5"}, {8, "grp.unlockCharacter7"}};

struct BigLevelAchievements {
    int bigLevel;
    const char* numbered;
    const char* themed;
};
// Completing one of these big levels reports both of its identifiers.
constexpr BigLevelAchievements kBigLevelAchievements[] = {
    {1, "grp.completeLvl1", "grp.completeMagic"},
    {3, "grp.completeLvl3", "grp.completeSpace"},
    {7, "grp.completeLvl7", "grp.completeWest"},
};

template <std::size_t N>
std::array<std::string, N> translateAll(const std::array<const char*, N>& words) {
    std::array<std::string, N> texts;
    // Each word is passed through the shared locale table in array order.
    for (std::size_t i = 0; i < N; ++i) texts[i] = LocaleTable::sharedLocaleTable()->localize(words[i]);
    return texts;
}

}  // namespace

void PlayerRecord::resetTuning() { tuning = PlayerTuning(); }

void PlayerRecord::applySkillLevel(int type, int skillLevel) {
    // Each skill type sets one tuning field as a linear function of its level: type 2 at level 3
    // gives (1 - 0.3) * 30 = 21, and type 4 at level 2 gives 70.
    const auto L = static_cast<float>(skillLevel);
    switch (type) {
    case 0: tuning.stageCoins = engine2d::ccTruncateToInt(L + 2.0f); break;
    case 1: tuning.stageSeconds = L + 2.0f; break;
    case 2: tuning.itemCooldown = (1.0f - 0.1f * L) * 30.0f; break;
    case 3: tuning.bonusCoins = engine2d::ccTruncateToInt(L + 5.0f); break;
    case 4: tuning.roundTime = 5.0f * L + 60.0f; break;
    case 5: tuning.wrongTapPenalty = 7.0f - L; break;
    case 6: tuning.obstacleFactor = 1.0f - 0.1f * L; break;
    case 8: tuning.boxOdds = 0.025f * L + 0.25f; break;
    case 9: tuning.findCoins = L + 1.0f; break;
    case 10: tuning.expPerStar = 2.0f * L + 5.0f; break;
    case 11: tuning.endlessCap = 15.0f * L + 100.0f; break;
    case 12: tuning.findSeconds = L + 1.0f; break;
    case 13: tuning.timeObjectSeconds = 4.0f * L + 20.0f; break;
    case 14: tuning.expFactor = 1.0f + 0.1f * L; break;
    default: break;  // type 7 sets nothing that play reads
    }
}

void PlayerRecord::recomputeTuning() {
    // Starting from defaults, skills are applied first and the character changes their results:
    // character 2 turns a cooldown of 21 into 14.7.
    resetTuning();
    for (const SkillEntry& skill : skills) applySkillLevel(skill.type, skill.level);
    switch (character) {
    case 1: tuning.obstacleImmune = true; break;
    case 2: tuning.itemCooldown *= 0.7f; break;
    case 3: tuning.timeObjectSeconds += 6.0f; break;
    case 4: tuning.roundTime += 10.0f; break;
    case 5: tuning.scrollFactor = 1.5f; break;
    case 6: tuning.eyeTimeBonus = true; break;
    case 7: tuning.doubleCooldownFactor = 1.5f; break;
    case 8: tuning.rebornSeconds = 30.0f; break;
    case 9: tuning.threeStarBonus = true; break;
    case 10: tuning.obstacleFactor *= 0.5f; break;
    case 11: tuning.missionCoinFactor = 1.2f; break;
    default: break;
    }
}

void PlayerRecord::setCharacter(int newCharacter) {
    character = newCharacter;
    recomputeTuning();
}

int PlayerRecord::expForLevel(int forLevel) {
    // Beyond 20000 levels either way the result passes the int range, where it is clamped.
    const long long L = std::clamp(forLevel, -20000, 20000);
    return static_cast<int>(std::clamp<long long>((20 * L + 100) * L,
                                                  std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

float PlayerRecord::getExpProgress() const {
    const int needed = expForLevel(level);
    // A level needing 0, such as level 0, shows no progress instead of dividing by zero.
    return needed != 0 ? static_cast<float>(exp) / static_cast<float>(needed) : 0.0f;
}

int PlayerRecord::levelUpsOwed() const {
    const auto entry = stringMap.find(kLevelUpsOwed);
    if (entry == stringMap.end()) return 0;
    int owed = 0;
    const std::string& text = entry->second;
    // from_chars rejects empty text and text with trailing characters such as "3x"; a negative
    // count is read as 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), owed);
    // The loader leaves a plain count within the levels gained; anything else owes nothing.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return std::max(owed, 0);
}

// When the last owed level-up is paid, the count reaches 0 and setLevelUpsOwed erases the note.
void PlayerRecord::payLevelUp() { setLevelUpsOwed(levelUpsOwed() - 1); }

void PlayerRecord::setLevelUpsOwed(int owed) {
    if (owed <= 0) {
        stringMap.erase(kLevelUpsOwed);
    } else {
        stringMap[kLevelUpsOwed] = std::to_string(owed);
    }
}

// Returns the levels gained. With level 1, exp 100, a factor of 1 and 50 added, exp becomes 150,
// level 2 is reached with 30 left, and 180 is not reached, so 1 is returned. A climb that gains
// any level adds one owed level-up, however many levels it gained.
int PlayerRecord::addExp(int amount) {
    // A level gained may finish a mission, whose experience comes once this climb is done.
    if (climbing_) {
        expAfterClimb_ = recordrules::addClamped(expAfterClimb_, amount);
        return 0;
    }
    climbing_ = true;
    int gained = 0;
    int adding = amount;
    do {
        // Applied in float and truncated, with expFactor applied to each batch, the queued ones
        // included.
        exp = engine2d::ccTruncateToInt(static_cast<float>(exp) + static_cast<float>(adding) * tuning.expFactor);
        // A level from a damaged file that needs nothing (or the last level) ends the climb.
        for (int needed = expForLevel(level);
             needed > 0 && exp >= needed && level < std::numeric_limits<int>::max();
             needed = expForLevel(level)) {
            setLevel(level + 1);
            exp -= needed;
            ++gained;
        }
        // Experience queued by missions finished during the climb is taken here and runs another
        // pass; the loop ends when nothing was queued.
        adding = std::exchange(expAfterClimb_, 0);
    } while (adding != 0);
    climbing_ = false;
    if (gained > 0) setLevelUpsOwed(levelUpsOwed() + 1);
    return gained;
}

void PlayerRecord::setLevel(int newLevel) {
    // The mission check is fed the new level before it is stored and 0 after, and then the level
    // achievement and the leaderboard score are reported.
    recordrules::checkMission(kPlayerLevelMission, newLevel);
    level = newLevel;
    recordrules::reportAchievement(recordrules::lookUp(kLevelAchievements, newLevel));
    OutsideServices::shared().reportScore(newLevel, "grp.lvlrank");
    recordrules::checkMission(kPlayerLevelMission, 0);
}

std::string PlayerRecord::getRankTitle(int forLevel) {
    static const std::array<const char*, 5> kPrefixes = {"Tiny ", "Junior ", "Assistant ",
                                                         "Senior ", "Super "};
    static const std::array<const char*, 12> kNouns = {
        "Soldier", "Crasher", "Scrapper", "Lazy",     "Buggy", "Hunter",
        "Hero",    "Master",  "Savior",   "Magician", "King",  "God"};
    // Translated once and kept for the rest of the process.
    static const auto prefixes = translateAll(kPrefixes);
    static const auto nouns = translateAll(kNouns);
    // Levels 1 to 60 map to n = 0 to 59: the prefix changes every level and the noun every five.
    // Level 7 gives n = 6, "Junior Crasher"; any level past 60 stays "Super God".
    const int n = std::clamp(forLevel - 1, 0, 59);
    return formatString("%s%s", prefixes[static_cast<std::size_t>(n % 5)],
                        nouns[static_cast<std::size_t>(n / 5)]);
}

int PlayerRecord::getSkillLevel(int type) const {
    for (const SkillEntry& skill : skills) {
        if (skill.type == type) return skill.level;
    }
    return 0;
}

void PlayerRecord::upgradeSkill(int type) {
    // Types outside the table's range are ignored.
    if (type < 0 || type >= SkillTable::kSkillTypeCount) return;
    const SkillTable* table = SkillTable::sharedTable();
    const SkillInfo* info = table != nullptr ? table->findSkill(type) : nullptr;
    for (SkillEntry& skill : skills) {
        if (skill.type != type) continue;
        // An owned skill rises by one up to kMaxSkillLevel and its tuning field is set again; the
        // maximum achievement is reported whenever the level equals the table's maxLevel after the
        // call.
        if (skill.level < kMaxSkillLevel) ++skill.level;
        applySkillLevel(type, skill.level);
        if (info != nullptr && skill.level == info->maxLevel) reportSkillMaximum(type);
        return;
    }
    // In type order, as the file reads the list back.
    const auto after =
        std::find_if(skills.begin(), skills.end(), [type](const SkillEntry& skill) { return skill.type > type; });
    // A new skill enters at level 1 in type order and reports the first-upgrade achievement.
    skills.insert(after, {type, 1});
    applySkillLevel(type, 1);
    recordrules::reportAchievement("grp.upgradeSkill");
}

void PlayerRecord::reportSkillMaximum(int type) const {
    recordrules::reportAchievement(recordrules::lookUp(kSkillMaxAchievements, type));
}

bool PlayerRecord::isCharacterUnlocked(int id) const {
    return std::find(unlockedCharacters.begin(), unlockedCharacters.end(), id) !=
           unlockedCharacters.end();
}

void PlayerRecord::unlockCharacter(int id) {
    // Unlocking an id already present changes nothing and reports nothing.
    if (isCharacterUnlocked(id)) return;
    unlockedCharacters.push_back(id);
    recordrules::reportAchievement(recordrules::lookUp(kCharacterCountAchievements,
                             static_cast<int>(unlockedCharacters.size())));
}

void PlayerRecord::namePlayer(const std::string& playerName, int chosenCharacter) {
    name = playerName;
    setCharacter(chosenCharacter);
    // The character is set, and its tuning recomputed, before it is unlocked.
    unlockCharacter(character);
}

bool PlayerRecord::isBigLevelOpen(int index) const {
    // Once all kBigLevelCount entries exist, every index answers open.
    return index < static_cast<int>(bigLevelProgress.size()) ||
           bigLevelProgress.size() == kBigLevelCount;
}

int PlayerRecord::getOpenBigLevelCount() const {
    return std::min(static_cast<int>(bigLevelProgress.size()), kBigLevelCount);
}

PlayerRecord::BigLevelAdvance PlayerRecord::advanceBigLevel(int index) {
    // Big levels count from 1; one without an entry has nothing to advance.
    if (index < 1 || index > static_cast<int>(bigLevelProgress.size())) return {};
    runStars = 0;
    const int before = bigLevelProgress[static_cast<std::size_t>(index - 1)];
    bool opened = false;
    // Advancing the last open big level opens the next one with progress 1. With progress {2} and
    // more than two big levels, advancing 1 gives {3, 1} and returns {true, true}.
    if (index == static_cast<int>(bigLevelProgress.size()) && index < kBigLevelCount) {
        bigLevelProgress.push_back(1);
        opened = true;
    }
    // Progress stops at kBigLevelCount, and the first returned flag tells whether it rose.
    if (before < kBigLevelCount) bigLevelProgress[static_cast<std::size_t>(index - 1)] = before + 1;
    for (const BigLevelAchievements& achievements : kBigLevelAchievements) {
        if (achievements.bigLevel == index) {
            recordrules::reportAchievement(achievements.numbered);
            recordrules::reportAchievement(achievements.themed);
        }
    }
    return {before < kBigLevelCount, opened};
}

void PlayerRecord::unlockNextBigLevelIfDue() {
    // Opens one more big level when fewer than all are open and the last one's progress is above
    // 1.
    if (!bigLevelProgress.empty() && bigLevelProgress.size() < kBigLevelCount &&
        bigLevelProgress.back() > 1) {
        bigLevelProgress.push_back(1);
    }
}

}  // namespace Brivel
