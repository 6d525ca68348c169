#pragma once

#include "game/foundation/OutsideServices.h"

namespace Brivel {

// Hands the foundation's reports to the Game Center and analytics bridges and its online
// questions to the online configuration and the share bridge. Achievements are reported with their banner.
class OutsideServicesBridge : public OutsideServices {
public:
    void reportAchievement(const std::string& identifier) override;
    void reportScore(int value, const std::string& category) override;
    void logEventWithLabel(const std::string& event, const std::string& label,
                           int count) override;
    void logEventWithAttributes(const std::string& event,
                                const std::map<std::string, std::string>& attributes) override;
    int getOnlineConfigInt(const std::string& key, int defaultValue) override;
    std::string getOnlineConfigString(const std::string& key) override;
    bool hasFeatureA() override;
    bool hasFeatureB() override;
};

}  // namespace Brivel
