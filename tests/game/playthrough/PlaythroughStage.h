#pragma once

// The whole game played through from an empty data directory by a player's fingers: the first
// start, rounds won by tapping the targets the board shows, rounds lost by tapping what it does
// not ask for, and the result screens' buttons. Every wait has a limit in game seconds; a chain
// that stalls fails with what it waited for.

#include "game/foundation/Items.h"
#include "game/foundation/PlayerRecord.h"
#include "game/ui/MyUIButton.h"
#include "tests/game/screens/StoryRoadStage.h"

#include <array>
#include <string>
#include <vector>

namespace Brivel {
class DoubleGameState;
class DoublePlayWorld;
class GameWorld;
class GuidePlayWorld;
class MutiResultUI;
class ResultLayer;
}  // namespace Brivel

namespace engine2d::extension {
class UIWidget;
}

namespace playthrough {

// What the profile holds that the screens pay into or take from.
struct Holdings {
    int coins = 0;
    int exp = 0;
    int level = 0;
    std::array<int, Brivel::kItemCount> items{};  // by Item
    std::vector<int> crowns;

    static Holdings of(const Brivel::PlayerRecord& record);
};

// The profile's items in half units of a reward's draw: the bomb and the broom come two at a
// time, the others one.
int itemHalfUnits(const Brivel::PlayerRecord& record);

class PlaythroughStage : public roadtest::StoryRoadStage {
protected:
    PlaythroughStage();

    // Main menu, Story, the second portrait, the name typed, Confirm: big-level select with the
    // tutorial question, answered as asked.
    void firstStart(const std::string& name, bool takeTutorial);
    // Big-level select's centre card, the question about the saved progress answered with
    // "Load  & Continue": the map, or a saved round at once.
    void enterMapFromSelect();

    // Taps through the map's talks, the round's ready board and its talks until the round plays;
    // the world, or null (the test has failed) when none came within the limit.
    Brivel::GameWorld* waitForRound(double limit = 60.0);
    // Plays the running round to its result: `targets` targets tapped (every one it asks for when
    // negative), then ordinary objects the board does not ask for, each costing seconds; a coin
    // level's coins. The result screen, or null when it never came.
    Brivel::ResultLayer* playToResult(int targets = -1, double limit = 240.0);
    // One target of the board tapped (the board dragged first when it lies off screen); false
    // when the board shows none now.
    bool tapTarget(Brivel::GameWorld* world);
    // An object of the kind the hit test gives back, on the screen, tapped; false when none is.
    bool tapObjectOfKind(Brivel::GameWorld* world, int kind, bool targetsToo);
    // One step of the tutorial as a player takes it (null: none runs yet): its talk tapped
    // through, its ready board tapped, then what its hand points at, or the eye where a step
    // lifts it above the dark layer.
    void stepTheTutorial(Brivel::GuidePlayWorld* tutorial);
    // The result's star sequence and counters to their end.
    void countToTheEnd(Brivel::ResultLayer* result);
    // The objects of the round still to find once every target is on the board; -1 while targets
    // are to come.
    static int targetObjectsLeft(const Brivel::GameWorld* world);
    // The number the result's coin counter shows.
    static int shownCoins(const Brivel::ResultLayer* result);
    // Stars shown on a story result.
    int shownStars() const;
    // The level the result's "Lv:" label shows, or -1.
    int shownLevel() const;

    // The waypoints of the profile's big level in the level table, and the first waypoint of
    // the kind past the start (-1 when it has none).
    int waypointCount() const;
    int firstWaypointOfKind(int kind) const;

    // The versus round: its state, a player's world (0 or 1) and result panel, the panel's
    // "continue" (drawn as is) or "Quit" (mirrored), and a player's pause button tapped.
    Brivel::DoubleGameState* versusState() const;
    Brivel::DoublePlayWorld* versusWorld(int player) const;
    static Brivel::MutiResultUI* versusResult(Brivel::DoublePlayWorld* world);
    static Brivel::MyUIButton* panelButton(Brivel::MutiResultUI* panel, bool mirrored);
    void pauseVersus(Brivel::DoublePlayWorld* world);

    void tapWidget(engine2d::extension::UIWidget* widget);
    template <class Module>
    static Module* topModule() {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Module*>(Brivel::gModuleStack.back());
    }
    bool onMainMenu() const;
    bool onScreen(const engine2d::CCPoint& point) const;
    void drag(const engine2d::CCPoint& from, const engine2d::CCPoint& to);
    // Writes the chain's closing picture.
    void picture(const std::string& name) { writePng("playthrough-" + name); }
};

}  // namespace playthrough
