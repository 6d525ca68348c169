#pragma once

// The one stand-in for what the game asks upward: the outside services
// (Brivel::OutsideServices), the game hooks (Brivel::GameHooks) and the round's screens
// (Brivel::RoundScreens). A test installs it into the interfaces it watches, reads what was
// asked, by meaning, and sets the answers it wants.
//
// Outside-service calls are recorded and then passed on to the services installed before (the
// do-nothing defaults, or the game's own bridge in a whole-game test), and their questions get
// the test's answer where it set one, else the earlier services' answer: watching them changes
// nothing the game does. Hooks and round screens are stood in for: each call is recorded and
// answered as below, no screen is made. Main thread only.

#include "engine/base/CCGeometry.h"
#include "game/foundation/GameHooks.h"
#include "game/foundation/OutsideServices.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/RoundScreens.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class CallRecorder : public Brivel::OutsideServices, public Brivel::GameHooks, public Brivel::RoundScreens {
public:
    enum Interfaces : unsigned {
        kNone = 0,
        kServices = 1u << 0,
        kHooks = 1u << 1,
        kRoundScreens = 1u << 2,
        kAll = kServices | kHooks | kRoundScreens,
    };

    // Installed into the interfaces named (kNone: the test calls install later).
    explicit CallRecorder(unsigned interfaces = kAll);
    ~CallRecorder() override;
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    // Installs it into the interfaces, over whatever is installed there now. A whole-game test
    // installs it after the game's start-up (which installs the game's own) and uninstalls it
    // before the game ends.
    void install(unsigned interfaces);
    // Puts back what each interface had before, where it is still the one installed.
    void uninstall();

    // A notice asked for through GameHooks::showNotice, or RoundScreens::showNoticeAt (with its
    // centre).
    struct Notice {
        std::string title;
        std::string message;
        int fontSize = 0;
        std::optional<engine2d::CCPoint> centre;
    };
    // A versus result panel asked for.
    struct VersusResult {
        int outcome = -1;
        int ownCharacter = 0;
        int opponentCharacter = 0;
        int ownCount = 0;
        int opponentCount = 0;
        int countRound = 0;
    };

    // The notices as "title|message|fontSize", and their messages alone.
    std::vector<std::string> noticeTexts() const;
    std::vector<std::string> noticeMessages() const;

    // Outside services.
    std::vector<std::string> achievements;
    std::vector<std::pair<std::string, int>> scores;  // category, value
    std::vector<std::string> events;  // "event/label/count", or "event key=value ..." with attributes
    std::map<std::string, int> onlineValues;  // answers set by the test
    std::map<std::string, std::string> onlineTexts;
    std::optional<bool> featureA;
    std::optional<bool> featureB;

    // Game hooks.
    int missionListRefreshes = 0;
    std::vector<Notice> notices;

    // Round screens. A result shown counts as shown; a mission frame opens only while
    // missionFramesShown is set, as a stand-in pointer the round only keeps; the versus screens
    // are plain layers; the bubble round gets no help or result screen.
    std::vector<Brivel::PendingResult> results;
    std::vector<int> missionFrames;  // mission ids, in the order opened
    bool missionFramesShown = false;
    std::vector<int> pauses;         // play modes
    std::vector<int> versusPauses;   // the pausing players
    std::vector<VersusResult> versusResults;

    void reportAchievement(const std::string& identifier) override;
    void reportScore(int value, const std::string& category) override;
    void logEventWithLabel(const std::string& event, const std::string& label, int count) override;
    void logEventWithAttributes(const std::string& event,
                                const std::map<std::string, std::string>& attributes) override;
    int getOnlineConfigInt(const std::string& key, int defaultValue) override;
    std::string getOnlineConfigString(const std::string& key) override;
    bool hasFeatureA() override;
    bool hasFeatureB() override;

    void refreshMissionList() override;
    void showNotice(const std::string& title, const std::string& message, int fontSize) override;

    bool showRoundResult(const Brivel::PendingResult& result) override;
    Brivel::MissionFrame* openMissionFrame(engine2d::CCNode* parent, int zOrder, int missionId, bool finished,
                                           Brivel::MissionFrameDelegate* delegate) override;
    void showPause(int playMode) override;
    engine2d::CCNode* createVersusPause(int playerIndex) override;
    engine2d::CCNode* createVersusResult(int outcome, int ownCharacter, int opponentCharacter, int ownCount,
                                         int opponentCount, int countRound) override;
    void showNoticeAt(const engine2d::CCPoint& centre, const std::string& title, const std::string& message,
                      int fontSize) override;

private:
    Brivel::OutsideServices* previousServices_ = nullptr;  // while installed into the services
    Brivel::GameHooks* previousHooks_ = nullptr;
    Brivel::RoundScreens* previousScreens_ = nullptr;
    unsigned installed_ = kNone;
};

}  // namespace testsupport
