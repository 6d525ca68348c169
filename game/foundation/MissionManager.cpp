/*
 * Reads mission templates from the mission file and keeps the shared manager with its active
 * missions. It pays rewards when play reports a value that meets an active mission's target. The
 * single manager registers itself with PlayerRecord when built, then loads the templates.
 * pickNewMission may draw a random template into the active set. checkMission, reached through
 * progressMissionWithNotice, finishes a mission: it pays coins and experience into the record,
 * queues the id for popFinishedMission and keeps the payment for paymentOf. For saves, only the
 * active ids and savedValue pass through SavedMissions.
 */
#include "game/foundation/MissionManager.h"

#include "engine/base/NumberConversion.h"
#include "game/foundation/GameHooks.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/ResourceFiles.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/foundation/WordReader.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Brivel {
namespace {

std::unique_ptr<MissionManager> gMissionManager;

// The table joins a text's words with no-break spaces into one word; shown, they wrap as spaces.
std::string wrappableText(std::string_view text) {
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    std::string plain(text);
    // Each two-byte sequence becomes one space; searching again from at + 1 starts just past that
    // space.
    for (std::size_t at = plain.find(kNoBreakSpace); at != std::string::npos; at = plain.find(kNoBreakSpace, at + 1)) {
        plain.replace(at, kNoBreakSpace.size(), " ");
    }
    return plain;
}

// A talk word not in this list leaves talkId as it was.
constexpr std::pair<std::string_view, int> kTalkKinds[] = {
    {"single", 17}, {"item", 15}, {"person", 13}, {"level", 11}, {"skill", 9},
    {"friend", 7},  {"multy", 5}, {"coin", 3},    {"gambling", 1},
};

// Missions whose kind counts in a user default, restarted when such a mission starts.
constexpr std::pair<MissionKind, const char*> kCountedKinds[] = {
    {kGamblingSpinsMission, kTurnGamblingTimesKey},
    {kItemsBoughtMission, kBuyItemKey},
    {kVersusRoundsMission, kMultyPlayKey},
};

// The player level from which the missions of the player panel and the stage clear are offered.
constexpr int kLateMissionsLevel = 15;

// With no record, targets and rewards are worked out at level 1, which is step 0 of their growth.
int playerLevel() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    return record != nullptr ? record->level : 1;
}

}  // namespace

MissionManager::MissionManager() { PlayerRecord::setMissions(this); }

MissionManager::~MissionManager() {
    // Clears the registration only if it is still this manager's, so a newer manager's
    // registration stays.
    if (PlayerRecord::missions() == this) PlayerRecord::setMissions(nullptr);
}

void MissionManager::createSharedManager() {
    if (gMissionManager) return;
    gMissionManager.reset(new MissionManager());
    gMissionManager->loadMissionInfo();
}

void MissionManager::purgeSharedManager() { gMissionManager.reset(); }

MissionManager* MissionManager::sharedManager() { return gMissionManager.get(); }

bool MissionManager::loadMissionInfo() {
    const std::string text = readResourceText(kMissionFileName);
    // A missing or empty file leaves the earlier templates untouched.
    if (text.empty()) return false;
    loadMissionText(text);
    return true;
}

void MissionManager::loadMissionText(std::string_view text) {
    templates_.clear();
    templateById_.clear();
    WordReader words(text);
    // One value gathers keywords until "description" completes it as a template.
    MissionInfo mission;
    std::string_view word;
    // A keyword missing its value at the end of the text ends the reading like "End" does.
    while (words.next(word) && word != "End") {
        bool more = true;
        if (word == "missionID") {
            more = words.nextInt(mission.missionID);
        } else if (word == "talkId") {
            std::string_view kind;
            more = words.next(kind);
            for (const auto& [name, value] : kTalkKinds) {
                if (kind == name) mission.talkId = value;
            }
        } else if (word == "possible") {
            more = words.nextFloat(mission.possible);
        } else if (word == "maxLevel") {
            more = words.nextInt(mission.maxLevel);
        } else if (word == "paramBase") {
            more = words.nextFloat(mission.paramBase);
        } else if (word == "paramDt") {
            more = words.nextFloat(mission.paramDt);
        } else if (word == "ParamFlag") {
            more = words.nextInt(mission.ParamFlag);
        } else if (word == "rewardCoinBase") {
            more = words.nextFloat(mission.rewardCoinBase);
        } else if (word == "rewardCoinDt") {
            more = words.nextFloat(mission.rewardCoinDt);
        } else if (word == "rewardExpBase") {
            more = words.nextFloat(mission.rewardExpBase);
        } else if (word == "rewardExpDt") {
            more = words.nextFloat(mission.rewardExpDt);
        } else if (word == "title") {
            std::string_view title;
            if ((more = words.next(title))) mission.title = title;
        } else if (word == "description") {
            std::string_view description;
            if ((more = words.next(description))) {
                mission.description = wrappableText(description);
                templates_.push_back(mission);
                // The list keeps every template, but the map keeps the first one of a duplicate
                // id.
                templateById_.emplace(mission.missionID, mission);
                // The numbers start again from 0; the texts stay until overwritten.
                MissionInfo next;
                // A following record that names no missionID is stored under 0.
                next.missionID = 0;
                // A following record without its own title or description reuses the one before.
                next.title = std::move(mission.title);
                next.description = std::move(mission.description);
                mission = std::move(next);
            }
        }
        // Any other word is skipped.
        if (!more) break;
    }
}

const MissionInfo* MissionManager::findMissionInfo(int id) const {
    const auto found = templateById_.find(id);
    return found != templateById_.end() ? &found->second : nullptr;
}

const MissionInfo* MissionManager::findActiveMission(int id) const {
    const auto found = active_.find(id);
    return found != active_.end() ? &found->second : nullptr;
}

MissionInfo MissionManager::pickRandomTemplate() const {
    // An empty list gives id -1, which pickNewMission turns away.
    if (templates_.empty()) return MissionInfo();
    return templates_[static_cast<std::size_t>(
        randomInt(0, static_cast<int>(templates_.size()) - 1))];
}

MissionInfo MissionManager::pickNewMission() {
    if (active_.size() >= kMaxActiveMissions) return MissionInfo();
    OutsideServices& services = OutsideServices::shared();
    // Most calls return no mission; the chance is MissionShowPercent in 100, with a default of 10.
    if (randomInt(1, 100) >= services.getOnlineConfigInt("MissionShowPercent", 10)) {
        return MissionInfo();
    }
    MissionInfo mission = pickRandomTemplate();
    const int id = mission.missionID;
    // Missions 14 and 15 are offered only from player level 15, mission 5 only when "Gambling" is
    // non-zero, and never an id already active.
    const bool late = id == missionIdOf(kPlayerPanelMission) || id == missionIdOf(kStageClearMission);
    if (id == -1 || (late && playerLevel() < kLateMissionsLevel) ||
        (id == missionIdOf(kGamblingSpinsMission) && services.getOnlineConfigInt("Gambling", 0) == 0) ||
        active_.count(id) != 0) {
        return MissionInfo();
    }
    if (addActiveMission(mission)) {
        // resetMissionCounter acts only for the kind whose id matches, so at most one counter
        // restarts; mission 5, for example, restarts kTurnGamblingTimesKey.
        for (const auto& counted : kCountedKinds) resetMissionCounter(mission, counted.first);
    }
    return mission;
}

bool MissionManager::addActiveMission(const MissionInfo& mission) {
    if (mission.missionID == -1 || active_.count(mission.missionID) != 0) return false;
    active_.emplace(mission.missionID, mission);
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) {
        record->notifyDelegates(kRecordMissionsChanged);
    }
    const int level = playerLevel();
    // The event reports the id, the base parameter and the rewards, truncated, at the current
    // level.
    OutsideServices::shared().logEventWithAttributes(
        "Get_Mission", {{"Type", formatString("%d", mission.missionID)},
                        {"Param", formatString("%f", mission.paramBase)},
                        {"Exp", formatString("%d", engine2d::ccTruncateToInt(mission.expReward(level)))},
                        {"Coin", formatString("%d", engine2d::ccTruncateToInt(mission.coinReward(level)))}});
    return true;
}

void MissionManager::resetMissionCounter(const MissionInfo& mission, MissionKind kind) {
    if (mission.missionID != missionIdOf(kind)) return;
    for (const auto& [countedKind, key] : kCountedKinds) {
        if (countedKind != kind) continue;
        if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) {
            // With a record, the reset goes through resetOnSave; without one, the user default is
            // reset directly.
            record->resetOnSave(key);
        } else {
            resetUserDefaultInt(key);
        }
    }
}

bool MissionManager::checkMission(MissionKind kind, int value) {
    // No mission finishes while a guide is running.
    if (GuideStepManager::sharedGuideStepManager()->isGuideActive()) return false;
    const MissionInfo* active = findActiveMission(missionIdOf(kind));
    if (active == nullptr || !isTargetReached(*active, value)) return false;

    // A copy is taken because removeActiveMission erases the map entry that active points into.
    const MissionInfo mission = *active;
    // Finished ids form a stack; popFinishedMission returns the newest first.
    finished_.push_back(mission.missionID);
    removeActiveMission(mission.missionID);
    payReward(mission);
    GameHooks::shared().refreshMissionList();

    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The completion count comes from the record or the user default. The achievement is reported
    // from the second completion on, and the score every time.
    const int finishedCount =
        record != nullptr ? record->countOnSave(kCompeleMissionKey) : incrementUserDefaultInt(kCompeleMissionKey);
    OutsideServices& services = OutsideServices::shared();
    if (finishedCount >= 2) services.reportAchievement("grp.finishMission1");
    services.reportScore(finishedCount, "grp.MissionComplete");
    return true;
}

// Off the active list and paid in one step: a save holds both or neither.
void MissionManager::payReward(const MissionInfo& mission) {
    // levelsGained stays 0 when there is no record, and the payment is still stored.
    Payment payment{playerLevel(), 0};
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) {
        // Coins are the shown coins times missionCoinFactor; experience is shownExp with no
        // factor.
        record->addCoins(mission.paidCoins(payment.level, record->tuning.missionCoinFactor));
        payment.levelsGained = record->addExp(mission.shownExp(payment.level));
        record->notifyDelegates(kRecordExpChanged);
    }
    // A later payment for the same id replaces the earlier one.
    payments_[mission.missionID] = payment;
}

const MissionManager::Payment* MissionManager::paymentOf(int id) const {
    const auto found = payments_.find(id);
    return found != payments_.end() ? &found->second : nullptr;
}

void MissionManager::removeActiveMission(int id) {
    active_.erase(id);
    GameHooks::shared().refreshMissionList();
}

int MissionManager::popFinishedMission() {
    if (finished_.empty()) return -1;
    const int id = finished_.back();
    finished_.pop_back();
    return id;
}

bool MissionManager::isTargetReached(const MissionInfo& mission, int value) const {
    const int target = mission.targetForLevel(playerLevel());
    // A seconds mission with flag 0 and target 30 is reached by a value of 25.
    if (mission.ParamFlag == 1) return value >= target;
    if (mission.ParamFlag == 0) return value <= target;
    return false;
}

std::string MissionManager::formatDescription(const MissionInfo& mission) const {
    // The shown target stops at maxLevel, while isTargetReached uses the actual level. With
    // maxLevel 30 and level 47, the text shows the level-30 target.
    const int shownLevel = std::min(mission.maxLevel, playerLevel());
    return formatString(mission.description.c_str(), mission.targetForLevel(shownLevel));
}

void MissionManager::writeToBuffer(Protocol::ByteBuffer& buffer) const {
    savedMissions().write(buffer);
}

void MissionManager::readFromBuffer(Protocol::ByteReader& reader) {
    restoreSavedMissions(SavedMissions::read(reader));
}

SavedMissions MissionManager::savedMissions() const {
    SavedMissions saved;
    // Only ids are saved, in ascending order; their numbers come back from the templates on load.
    for (const auto& entry : active_) saved.ids.push_back(entry.first);
    saved.savedValue = savedValue;
    return saved;
}

void MissionManager::restoreSavedMissions(const SavedMissions& saved) {
    active_.clear();
    for (const int id : saved.ids) {
        // A saved id with no template in the current file is dropped.
        if (const MissionInfo* mission = findMissionInfo(id)) active_.emplace(id, *mission);
    }
    savedValue = saved.savedValue;
}

engine2d::CCNode* progressMissionWithNotice(MissionKind kind, int value) {
    MissionManager* manager = MissionManager::sharedManager();
    // Null when there is no manager or the value finishes no mission.
    if (manager == nullptr || !manager->checkMission(kind, value)) return nullptr;
    return createFinishedMissionNotice(kind);
}

engine2d::CCNode* createFinishedMissionNotice(MissionKind kind) {
    const MissionManager* manager = MissionManager::sharedManager();
    // The notice uses the template's title; null when the file has no template for the kind.
    const MissionInfo* mission = manager != nullptr ? manager->findMissionInfo(missionIdOf(kind)) : nullptr;
    if (mission == nullptr) return nullptr;
    return GameHooks::shared().createMissionNotice(mission->getTitle());
}

}  // namespace Brivel
