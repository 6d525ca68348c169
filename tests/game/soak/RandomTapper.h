#pragma once

#include "engine/base/CCGeometry.h"

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine2d {
class CCNode;
class CCScene;
}  // namespace engine2d

namespace soak {

// A careless player, from a seed: looks at the running scene and picks the next thing to do.
// Most of the time it taps something meant to be tapped (an enabled menu item, a touch-enabled
// widget, the round's next target) so that play goes deep; otherwise it taps any picture or
// point, drags, holds, presses the back key, types into the name field or only watches. On
// character select it often fills the form as a player would (a portrait, a name, confirm), and
// on big-level select taps the middle card, so that play gets past the first screens.
class RandomTapper {
public:
    enum class Kind { Watch, Tap, Hold, Drag, Back, Type, Erase };

    struct Action {
        Kind kind = Kind::Watch;
        engine2d::CCPoint from;  // design points, GL coordinates
        engine2d::CCPoint to;    // the drag's end
        int frames = 1;          // watched, held, or the drag's moves
        std::string text;        // typed, after a tap on `from` when `aim` names the field
        std::string aim;         // what was aimed at, for the trace
    };

    RandomTapper(unsigned int seed, const engine2d::CCSize& screen);

    Action next(engine2d::CCScene* scene);

    // "tap (x, y) menu item" and the like.
    static std::string describe(const Action& action);

private:
    struct Target {
        engine2d::CCPoint at;
        std::string aim;
    };

    bool chance(double probability);
    int between(int least, int most);
    engine2d::CCPoint anyPoint();
    bool onScreen(const engine2d::CCPoint& point) const;
    // Enabled menu items and touch-enabled widgets, shown and on the screen.
    std::vector<Target> buttons(engine2d::CCScene* scene) const;
    // Shown pictures no bigger than a quarter of the screen.
    std::vector<Target> pictures(engine2d::CCScene* scene) const;
    // The next object the round asks for, when one is being played and it is on the screen.
    bool roundTarget(engine2d::CCScene* scene, Target& target) const;
    // "Double Play", else "VS Game", when shown: the way to the two-player round.
    bool versusWay(engine2d::CCScene* scene, Target& target) const;
    // A shown, empty text field, tapped before typing into it.
    bool emptyTextField(engine2d::CCScene* scene, Target& target) const;
    // Now and then, when character select is shown, plans a portrait, a name and confirm; true when it did.
    bool planCharacterForm(engine2d::CCScene* scene);
    // Now and then, when big-level select is shown, plans a tap on the card in the middle.
    bool planCardTap(engine2d::CCScene* scene);
    // One of the targets, those tapped often before less likely: play moves on to new screens.
    const Target& pickFresh(const std::vector<Target>& targets);
    Action tapOn(const Target& target);

    std::mt19937 random_;
    engine2d::CCSize screen_;
    std::map<std::string, int> taps_;  // by aim and place
    std::deque<Action> planned_;       // played before anything new is chosen
};

}  // namespace soak
