#pragma once

#include <map>
#include <string>

namespace engine2d {
class CCNode;
}

namespace Brivel {

// What the profile, progression and mission rules ask of modules that are not part of this
// library: sounds by id, the Game Center and analytics bridges, the online configuration, the
// tutorial guide's active flag and the screens (the player panel's mission list, the sliding
// mission notice). The start-up installs the object that reaches them. Until one is installed every call does nothing and every
// question gets the default the rules fall back on. Main thread only.
class FoundationServices {
public:
    virtual ~FoundationServices() = default;

    // The installed services, or the do-nothing defaults.
    static FoundationServices& shared();
    // Not owned; null restores the defaults.
    static void install(FoundationServices* services);

    virtual void playEffect(int soundId) { (void)soundId; }
    // An achievement at 100 percent; identifiers begin with "grp.".
    virtual void reportAchievement(const std::string& identifier) { (void)identifier; }
    // A leaderboard score; the bridge sends it only when it beats the stored best.
    virtual void reportScore(int value, const std::string& category) {
        (void)value;
        (void)category;
    }
    virtual void logEventWithLabel(const std::string& event, const std::string& label, int count) {
        (void)event;
        (void)label;
        (void)count;
    }
    virtual void logEventWithAttributes(const std::string& event,
                                        const std::map<std::string, std::string>& attributes) {
        (void)event;
        (void)attributes;
    }
    virtual int getOnlineConfigInt(const std::string& key, int defaultValue) {
        (void)key;
        return defaultValue;
    }
    // Empty when the key is absent.
    virtual std::string getOnlineConfigString(const std::string& key) {
        (void)key;
        return {};
    }
    // While the tutorial guide runs, missions are not checked.
    virtual bool isGuideActive() { return false; }
    // The player panel refills its mission lines from the active missions.
    virtual void refreshMissionList() {}
    // A new sliding notice showing the text (autoreleased), or null.
    virtual engine2d::CCNode* createMissionNotice(const std::string& title) {
        (void)title;
        return nullptr;
    }
};

}  // namespace Brivel
