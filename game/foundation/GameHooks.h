#pragma once

#include <string>

namespace engine2d {
class CCNode;
}

namespace Brivel {

// What the foundation and the platform glue ask of game code built above them: the running
// round each save of the profile holds, the player panel's mission list, the sliding mission
// notice and the in-game notice prompt. (What a round
// asks of the screens is RoundScreens, in game/play.) The start-up installs the object that
// reaches them. Until one is installed every call does nothing and makes no notice. Main thread
// only.
class GameHooks {
public:
    virtual ~GameHooks() = default;

    // The installed hooks, or the do-nothing defaults.
    static GameHooks& shared();
    // Not owned; null restores the defaults.
    static void install(GameHooks* hooks);

    // Before each save of the profile: the round being played, as it stands, written into the
    // profile, so that the save holds it with all it has paid. Plays nothing.
    virtual void keepRunningRound() {}
    // The player panel refills its mission lines from the active missions.
    virtual void refreshMissionList() {}
    // A new sliding notice showing the text (autoreleased), or null.
    virtual engine2d::CCNode* createMissionNotice(const std::string& title) {
        (void)title;
        return nullptr;
    }
    // The in-game prompt with one button, centred, stacked over what is shown; the texts are
    // final (already translated and formatted), the button texts are "Confirm" and "Cancel".
    virtual void showNotice(const std::string& title, const std::string& message, int fontSize) {
        (void)title;
        (void)message;
        (void)fontSize;
    }
};

}  // namespace Brivel
