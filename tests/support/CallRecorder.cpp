/*
 * A recording double that takes the place of the shared OutsideServices, GameHooks and
 * RoundScreens, chosen by bit mask. It saves each previous instance so it can restore it later.
 * Each call is appended to a public list. Service calls are also forwarded to the saved services
 * unless an override (online values, texts, feature flags) answers them. Hook and screen calls are
 * only recorded. The destructor uninstalls.
 */
#include "tests/support/CallRecorder.h"

#include "engine/core/CCLayer.h"

#include <cstdint>

namespace testsupport {

CallRecorder::CallRecorder(unsigned interfaces) { install(interfaces); }

CallRecorder::~CallRecorder() { uninstall(); }

void CallRecorder::install(unsigned interfaces) {
    // Uninstalling first means a second install restores the earlier interfaces before any new
    // previous instance is saved.
    uninstall();
    if (interfaces & kServices) {
        previousServices_ = &OutsideServices::shared();
        OutsideServices::install(this);
    }
    if (interfaces & kHooks) {
        previousHooks_ = &GameHooks::shared();
        GameHooks::install(this);
    }
    if (interfaces & kRoundScreens) {
        previousScreens_ = &RoundScreens::shared();
        RoundScreens::install(this);
    }
    installed_ = interfaces;
}

void CallRecorder::uninstall() {
    // Restores an interface only while this recorder is still the shared one, so an instance
    // installed later is left in place.
    if ((installed_ & kServices) && &OutsideServices::shared() == this) OutsideServices::install(previousServices_);
    if ((installed_ & kHooks) && &GameHooks::shared() == this) GameHooks::install(previousHooks_);
    if ((installed_ & kRoundScreens) && &RoundScreens::shared() == this) RoundScreens::install(previousScreens_);
    installed_ = kNone;
    previousServices_ = nullptr;
    previousHooks_ = nullptr;
    previousScreens_ = nullptr;
}

std::vector<std::string> CallRecorder::noticeTexts() const {
    std::vector<std::string> texts;
    for (const Notice& notice : notices) {
        // One line per notice, as "title|message|fontSize"; for example, "Hi|Go|20".
        texts.push_back(notice.title + "|" + notice.message + "|" + std::to_string(notice.fontSize));
    }
    return texts;
}

std::vector<std::string> CallRecorder::noticeMessages() const {
    std::vector<std::string> messages;
    for (const Notice& notice : notices) messages.push_back(notice.message);
    return messages;
}

void CallRecorder::reportAchievement(const std::string& identifier) {
    achievements.push_back(identifier);
    // Forwarding uses the saved services, so the service methods need kServices to have been
    // installed.
    previousServices_->reportAchievement(identifier);
}

void CallRecorder::reportScore(int value, const std::string& category) {
    scores.emplace_back(category, value);
    previousServices_->reportScore(value, category);
}

void CallRecorder::logEventWithLabel(const std::string& event, const std::string& label, int count) {
    events.push_back(event + "/" + label + "/" + std::to_string(count));
    previousServices_->logEventWithLabel(event, label, count);
}

void CallRecorder::logEventWithAttributes(const std::string& event,
                                          const std::map<std::string, std::string>& attributes) {
    std::string text = event;
    // Attributes come out in the map's key order, for example "start a=1 b=2".
    for (const auto& [key, value] : attributes) text += " " + key + "=" + value;
    events.push_back(text);
    previousServices_->logEventWithAttributes(event, attributes);
}

int CallRecorder::getOnlineConfigInt(const std::string& key, int defaultValue) {
    const auto found = onlineValues.find(key);
    // A value set in onlineValues wins; otherwise the key and default are forwarded.
    return found != onlineValues.end() ? found->second : previousServices_->getOnlineConfigInt(key, defaultValue);
}

std::string CallRecorder::getOnlineConfigString(const std::string& key) {
    const auto found = onlineTexts.find(key);
    return found != onlineTexts.end() ? found->second : previousServices_->getOnlineConfigString(key);
}

// An unset optional forwards; a set one answers with its value.
bool CallRecorder::hasFeatureA() { return featureA ? *featureA : previousServices_->hasFeatureA(); }

bool CallRecorder::hasFeatureB() { return featureB ? *featureB : previousServices_->hasFeatureB(); }

// Only counted; nothing is forwarded.
void CallRecorder::refreshMissionList() { ++missionListRefreshes; }

void CallRecorder::showNotice(const std::string& title, const std::string& message, int fontSize) {
    notices.push_back({title, message, fontSize, std::nullopt});
}

bool CallRecorder::showRoundResult(const Brivel::PendingResult& result) {
    results.push_back(result);
    return true;
}

Brivel::MissionFrame* CallRecorder::openMissionFrame(engine2d::CCNode*, int, int missionId, bool,
                                                     Brivel::MissionFrameDelegate*) {
    // Returns null unless missionFramesShown is set. Otherwise it returns a pointer built from
    // 0x1000 + missionId (mission 5 gives 0x1005), which tests can compare but never use as an
    // object.
    if (!missionFramesShown) return nullptr;
    missionFrames.push_back(missionId);
    return reinterpret_cast<Brivel::MissionFrame*>(static_cast<std::uintptr_t>(0x1000 + missionId));
}

void CallRecorder::showPause(int playMode) { pauses.push_back(playMode); }

engine2d::CCNode* CallRecorder::createVersusPause(int playerIndex) {
    versusPauses.push_back(playerIndex);
    // Returns a fresh empty layer so the caller has a node to add.
    return engine2d::CCLayer::create();
}

engine2d::CCNode* CallRecorder::createVersusResult(int outcome, int ownCharacter, int opponentCharacter, int ownCount,
                                                   int opponentCount, int countRound) {
    versusResults.push_back({outcome, ownCharacter, opponentCharacter, ownCount, opponentCount, countRound});
    return engine2d::CCLayer::create();
}

void CallRecorder::showNoticeAt(const engine2d::CCPoint& centre, const std::string& title, const std::string& message,
                                int fontSize) {
    // Same list as showNotice, which stores no centre.
    notices.push_back({title, message, fontSize, centre});
}

}  // namespace testsupport
