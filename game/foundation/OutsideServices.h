#pragma once

#include <map>
#include <string>

namespace Brivel {

// The outside services the profile and mission rules report to: Game Center, analytics and the
// online configuration. Their bridges live in game_platform, which builds on this library, so
// the rules reach them through this interface; the platform glue installs the object that
// forwards to the bridges when it starts. Until then every report is dropped and every online
// value is its default. Main thread only.
class OutsideServices {
public:
    virtual ~OutsideServices() = default;

    // The installed services, or the do-nothing defaults.
    static OutsideServices& shared();
    // Not owned; null restores the defaults.
    static void install(OutsideServices* services);

    // An achievement at 100 percent; identifiers begin with "grp.".
    virtual void reportAchievement(const std::string& identifier) { (void)identifier; }
    // A leaderboard score; the bridge sends it only when it beats the best sent before.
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
    // Whether the two optional sharing features the store rows offer are available.
    virtual bool hasFeatureA() { return false; }
    virtual bool hasFeatureB() { return false; }
};

}  // namespace Brivel
