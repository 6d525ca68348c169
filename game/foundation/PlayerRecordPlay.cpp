/*
 * Keeps the play-side progress of the player record: the position in a big level's run, tallies
 * that trigger achievements, round-end accounting, best scores, switches, guide gifts and one-time
 * flags. Several counters are stored in stringMap as decimal text under profilenotes keys, with
 * user defaults as the fallback for counters not yet noted, so they are saved with the profile.
 * Tallies reach their fields through tallyField's member pointers and are matched against
 * kTallyAchievements after each increment. The free functions at the end go to the shared record
 * when there is one, else to user defaults.
 */
#include "game/foundation/PlayerRecord.h"

// Index: the story's run through a big level; tallies and their achievements; the end of a
// round; best results; switches, guides and one-time offers.

#include "engine/base/NumberConversion.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecordReports.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/foundation/UserDefaultKeys.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>

namespace Brivel {
namespace {

using Tally = PlayerRecord::Tally;

// Every correct find past this many reports the "million finds" achievement again.
constexpr int kManyFinds = 10000;
// A round with 70 or more finds reports "grp.get70Endless".
constexpr int kManyEndlessFinds = 69;  // more than this reports its achievement

int PlayerRecord::*tallyField(Tally tally) {
    switch (tally) {
    case Tally::kRoundsPlayed: return &PlayerRecord::roundsPlayed;
    case Tally::kRoundsWon: return &PlayerRecord::roundsWon;
    case Tally::kEndlessRounds: return &PlayerRecord::endlessRounds;
    case Tally::kDoubleRounds: return &PlayerRecord::doubleRounds;
    case Tally::kCorrectFinds: return &PlayerRecord::correctFinds;
    case Tally::kObstaclesTapped: return &PlayerRecord::obstaclesTapped;
    case Tally::kBoxesOpened: return &PlayerRecord::boxesOpened;
    case Tally::kEyeItemsUsed: return &PlayerRecord::eyeItemsUsed;
    case Tally::kClockItemsUsed: return &PlayerRecord::clockItemsUsed;
    }
    return &PlayerRecord::roundsPlayed;  // not reached: every tally is named above
}

// Reported when the tally reaches the count exactly.
struct TallyAchievement {
    Tally tally;
    int count;
    const char* identifier;
};
// A row is reported only when the tally equals its count; because countOne adds one at a time,
// each row fires once as the tally passes it.
constexpr TallyAchievement kTallyAchievements[] = {
    {Tally::kRoundsPlayed, 50, "grp.playGame50"},   {Tally::kRoundsPlayed, 100, "grp.playGame100"},
    {Tally::kRoundsPlayed, 300, "grp.playGame300"}, {Tally::kRoundsPlayed, 500, "grp.playGame500"},
    {Tally::kRoundsPlayed, 1000, "grp.playGame1000"},
    {Tally::kRoundsWon, 50, "grp.Win50"},           {Tally::kRoundsWon, 100, "grp.lmq.Win100"},
    {Tally::kRoundsWon, 200, "grp.Win200"},         {Tally::kRoundsWon, 300, "grp.Win300"},
    {Tally::kDoubleRounds, 10, "grp.playDouble10"}, {Tally::kDoubleRounds, 50, "grp.playDouble50"},
    {Tally::kDoubleRounds, 100, "grp.playDouble100"},
};

// The endless results shown before, reported at their number.
constexpr std::pair<int, const char*> kEndlessCountAchievements[] = {
    {0, "grp.playEndless1"}, {49, "grp.playEndless50"}, {99, "grp.playEndless100"}};

}  // namespace

void PlayerRecord::enterBigLevel(int index) { bigLevel = index; }

void PlayerRecord::restartRun() {
    levelIndex = 1;
    runStars = 0;
}

// Each waypoint adds its stars to the run and moves the level index on by one, both clamped.
void PlayerRecord::passWaypoint(int stars) {
    runStars = recordrules::addClamped(runStars, stars);
    levelIndex = recordrules::addClamped(levelIndex, 1);
}

void PlayerRecord::moveToNextBigLevel() {
    bigLevel = recordrules::addClamped(bigLevel, 1);
    levelIndex = 1;
}

void PlayerRecord::keepCrown(int forBigLevel, int crown) {
    // Crowns are numbered from 1; an out-of-range big level is ignored.
    if (forBigLevel < 1 || forBigLevel > static_cast<int>(crowns.size())) return;
    crowns[static_cast<std::size_t>(forBigLevel - 1)] = crown;
}

int PlayerRecord::countOne(Tally tally) {
    int& count = this->*tallyField(tally);
    count = recordrules::addClamped(count, 1);
    for (const TallyAchievement& achievement : kTallyAchievements) {
        if (achievement.tally == tally && achievement.count == count) {
            recordrules::reportAchievement(achievement.identifier);
        }
    }
    if (tally == Tally::kCorrectFinds && count > kManyFinds) recordrules::reportAchievement("grp.click1Million");
    return count;
}

// Only story rounds touch the streak: a won one extends it and pays its spins, a lost one resets
// it to 0, and other rounds leave it alone.
void PlayerRecord::countRoundEnd(const RoundEnd& end) {
    if (end.storyKind && end.won) {
        winStreak = recordrules::addClamped(winStreak, 1);
        addSpins(end.spinsWon);
    } else if (end.storyKind) {
        winStreak = 0;
    }
    // The sum is taken in double and then truncated, so 100 seconds plus 2.9 gives 102.
    playSeconds = engine2d::ccTruncateToInt(end.seconds + static_cast<double>(playSeconds));
    countOne(Tally::kRoundsPlayed);
    if (end.won) countOne(Tally::kRoundsWon);
    if (end.endless) countOne(Tally::kEndlessRounds);
}

int PlayerRecord::counter(const char* key) const {
    // A noted count wins over the user default; atoi turns text that is not a number into 0.
    const auto noted = stringMap.find(profilenotes::count(key));
    return noted != stringMap.end() ? std::atoi(noted->second.c_str()) : engine2d::getUserDefaultInteger(key);
}

int PlayerRecord::countOnSave(const char* key) {
    // The first call moves a user-default count into the profile: with a default of 4 and no note,
    // the note becomes "5" and 5 is returned.
    const int count = recordrules::addClamped(counter(key), 1);
    stringMap[profilenotes::count(key)] = std::to_string(count);
    return count;
}

// Writes "0" instead of erasing the note, so counter stops falling back to the user default.
void PlayerRecord::resetOnSave(const char* key) { stringMap[profilenotes::count(key)] = "0"; }

void PlayerRecord::noteEndlessResult() {
    const auto noted = stringMap.find(profilenotes::kEndlessCount);
    const int counted = noted != stringMap.end() ? std::atoi(noted->second.c_str()) : 0;
    // The larger of the note and the user default is raised by one: with no note and a default of
    // 3, the note becomes "4".
    const int count = std::max(counted, engine2d::getUserDefaultInteger(kEndlessCountKey));
    stringMap[profilenotes::kEndlessCount] = std::to_string(recordrules::addClamped(count, 1));
}

void PlayerRecord::countEndlessResult(int found) {
    const auto noted = stringMap.find(profilenotes::kEndlessCount);
    const int stored = engine2d::getUserDefaultInteger(kEndlessCountKey);
    // This uses the note left by noteEndlessResult when there is one, else the user default plus
    // one. The count is written back to user defaults only when it is larger, and the note is
    // erased so each note is counted once. With a default of 49 and a note of "50", the default
    // becomes 50 and "grp.playEndless50" is reported.
    const int count = noted != stringMap.end() ? std::atoi(noted->second.c_str()) : recordrules::addClamped(stored, 1);
    if (count > stored) engine2d::setUserDefaultInteger(kEndlessCountKey, count);
    if (noted != stringMap.end()) stringMap.erase(noted);
    const int shownBefore = count - 1;
    recordrules::reportAchievement(recordrules::lookUp(kEndlessCountAchievements, shownBefore));
    if (found > kManyEndlessFinds) recordrules::reportAchievement("grp.get70Endless");
    OutsideServices::shared().reportScore(found, "grp.endlessrank");
}

bool PlayerRecord::keepEndlessRecord(int found) {
    // Only a positive score strictly above the record replaces it and notifies delegates.
    if (found <= 0 || found <= endlessRecord) return false;
    endlessRecord = found;
    notifyDelegates(kRecordEndlessRecordChanged);
    return true;
}

bool PlayerRecord::keepBonusScore(int score) {
    // Unlike the endless record, this accepts any score above the current one, including zero or
    // less, and notifies no one.
    if (score <= bonusRecord) return false;
    bonusRecord = score;
    return true;
}

int PlayerRecord::countPacedRound() {
    interstitialRoundCount = recordrules::addClamped(interstitialRoundCount, 1);
    return interstitialRoundCount;
}

bool PlayerRecord::toggleMusic() {
    musicOn = !musicOn;
    return musicOn;
}

bool PlayerRecord::toggleEffects() {
    effectsOn = !effectsOn;
    return effectsOn;
}

void PlayerRecord::setLanguageIndex(int index) { languageIndex = index; }

void PlayerRecord::setGuideStep(int step) {
    // The step is clamped to the guide range. Changing it erases the gift note, so the gift for
    // the new step can be paid.
    const int next = std::clamp(step, static_cast<int>(kShopGuideNext), static_cast<int>(kInterfaceGuideDone));
    if (next != guideStep) stringMap.erase(profilenotes::kGuideGift);
    guideStep = next;
}

bool PlayerRecord::payGuideGift(int gift) {
    // operator[] creates an empty note when there is none, which never equals a step's text. With
    // step 3 and a note of "3", the gift is refused.
    std::string& given = stringMap[profilenotes::kGuideGift];
    const std::string step = std::to_string(guideStep);
    if (given == step) return false;
    given = step;
    addCoins(gift);
    return true;
}

// Each of these three returns the flag's old state and clears or sets it, so the offer or guide is
// taken only once.
bool PlayerRecord::takeTutorialOffer() { return std::exchange(tutorialOfferPending, false); }

bool PlayerRecord::takeBonusHelp() { return std::exchange(bonusHelpPending, false); }

bool PlayerRecord::takeGamblingGuide() { return !std::exchange(gamblingGuideShown, true); }

void PlayerRecord::grantRebornBonus() { stringMap[profilenotes::kRebornBonusOwed] = "1"; }

// The owed state is only whether the key is present; the stored value is never read.
bool PlayerRecord::isRebornBonusOwed() const { return stringMap.count(profilenotes::kRebornBonusOwed) != 0; }

bool PlayerRecord::takeRebornBonus() { return stringMap.erase(profilenotes::kRebornBonusOwed) != 0; }

void PlayerRecord::setResultRestored(bool restored) { resultRestored = restored; }

void countRoundPlayed() {
    // Does nothing while no shared record exists, for example while it is being created.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->countOne(Tally::kRoundsPlayed);
}

int countOnSave(const char* key) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Without a shared record, the count is kept in user defaults instead.
    return record != nullptr ? record->countOnSave(key) : incrementUserDefaultInt(key);
}

}  // namespace Brivel
