#pragma once

#include <set>
#include <string>

namespace engine2d {
class CCObject;
class CCScene;
}  // namespace engine2d

namespace soak {

// The object's class without its namespace ("MainMenuState").
std::string className(const engine2d::CCObject& object);

// The screens a run has shown: the class of every layer of the running scene, of every open
// module (shop, pause, prompts ...) and "round in play" while a round asks for objects.
class ScreenCoverage {
public:
    void look(engine2d::CCScene* scene);
    bool reached(const std::string& screen) const { return seen_.count(screen) != 0; }
    // "A, B, C", in name order.
    std::string report() const;

    static constexpr const char* kRoundInPlay = "round in play";

private:
    std::set<std::string> seen_;
};

}  // namespace soak
