#pragma once

// The roads the close test plays and the player who plays them: each road's start prepared on a
// disk of its own, a player's step on whatever the game shows, and where each road ends. The
// player plays a road the same way from its start and from any restart, remembering what it saw
// done (a buy, a restart, a save and quit, the tutorial), so that every run ends where the road
// without an interruption ends.

#include "engine/base/CCGeometry.h"
#include "game/foundation/PlayerRecord.h"
#include "tests/game/playthrough/PlaythroughStage.h"
#include "tests/game/playthrough/RoadProgress.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Brivel {
class BubblePlayState;
class DoubleGameState;
class GamBingLayer;
class GameWorld;
class GuidePlayWorld;
class LevelupUI;
class MissionFrame;
class PauseUI;
class PlacedObject;
class ResultLayer;
class RisingBubble;
class ShopUI;
class StageClearUI;
}  // namespace Brivel

namespace playthrough::closing {

enum class Road {
    kStoryToStageClear,
    kSlotSpins,
    kShopGuide,
    kBubbleRound,
    kRebornRetry,
    kEndlessRound,
    kResumedRound,
    kPauseFastBuy,
    kSaveAndQuit,
    kPauseRestart,
    kChest,
    kItemsInRound,
    kTutorialAfterKeptWin,
    kLastSecond,
    kBubbleRoundWithEye,
    kCoveredSpecials,
    kSecondAfterZero,
    kClearBeforeTheWin,
    kSaveAndQuitWithBonusDue,
    kWinUnderThePause,
    kVersusBoardAfterTheEnd,
    kBubbleRoundTallies,
    kWinUnderThePauseThenSaveAndQuit,
};

// A road as the figures and the test's name call it.
struct RoadName {
    Road road;
    const char* name;
    const char* testName;
};
extern const std::vector<RoadName> kRoadNames;
const RoadName& nameOf(Road road);

// What a road's end holds of certain fields whatever moment anything comes at: each field as the
// road's start held it and the amount the road adds.
struct OwnPayment {
    const char* field;
    int added;
};
std::vector<OwnPayment> ownPayments(Road road);
// Whether the road's round is won under the pause, then Restart or Save & Quit is pressed: its
// player never restarts a round with a Reborn item, whatever moment anything comes at.
bool winsUnderThePause(Road road);

// The rewards a run drew at random (a level-up's item kind and amount, a stage clear's item
// kind): seeded when they were drawn as the finger lifted from the tap that opened them.
struct Draws {
    int seeded = 0;
    int unseededLevelUps = 0;  // each may differ by an item's half unit or two
    int unseededClears = 0;    // the same half units, of a kind at random
};

class ClosingRoadStage : public PlaythroughStage {
protected:
    ClosingRoadStage();
    void TearDown() override;

    // --- The road's start, kept on disk for every run.

    void prepare(Road road);
    // A new process on the road's start, the player's memory of the run forgotten.
    void startFromTheRoadsStart();
    // A new process on what the data directory holds: the user defaults read again, the
    // statics as a new process has them, the player's memory of the round on screen forgotten.
    void startProcess();
    static void copyDirectory(const std::filesystem::path& from, const std::filesystem::path& to);
    // As the application closes: its background handler, then the save of its end.
    void closeTheApplication();

    // --- The player.

    bool arrived(Road road) const;
    // Steps as a player would until the condition holds; false when it never did.
    bool playUntil(Road road, const std::function<bool()>& done, int steps = 2000);
    void goOn(Road road);
    // What the game shows, for a road that stalls.
    std::string shown() const;

    // Called after each frame the player's own watch ran: the test's moments.
    std::function<void()> afterThePlayersWatch;
    // The random rewards of the run so far.
    Draws draws;
    // What the player saw done on the road, remembered across restarts.
    struct Seen {
        bool fastBuy = false;
        bool saveAndQuit = false;
        bool restart = false;
        bool tutorial = false;
        bool loss = false;  // a round's loss on its result screen
    };
    // The player's memory of a run as it was interrupted, and taken up again by a restart.
    struct Memory {
        Seen seen;
        Draws draws;
    };
    Memory memory() const { return {seen_, draws}; }
    void recall(const Memory& memory) {
        seen_ = memory.seen;
        draws = memory.draws;
    }
    // What the road's start holds.
    Progress start;

private:
    // --- Preparing.
    static void keepResult(bool won, int coins, int exp);
    // The last waypoint of the first big level played to its last target, then closed.
    void prepareLastFind(bool quickWinMission);
    void prepareEndlessRound();
    // A story round of the waypoint, reached as a player reaches it and played (each find waited
    // for until its object has gone) until the condition holds; the round stays running.
    Brivel::GameWorld* playStoryRoundUntil(const std::function<bool(Brivel::GameWorld*)>& until);

    // --- What the player watches after each frame, and the seed of a release's draw.
    void watchFrame();
    void seedTheReleasesDraw();

    // --- The screens.
    static bool talkShown(const Brivel::GameWorld* world);
    Brivel::MissionFrame* missionBoard() const;
    Brivel::GamBingLayer* slotMachine() const;
    Brivel::BubblePlayState* bubbleRound() const;
    static bool settingUp(const Brivel::GameWorld* world);
    // The object of the kind at the cell while it lies on the board; the cell of the object of the
    // kind nearest the screen's centre, or -1.
    static Brivel::PlacedObject* objectAt(Brivel::GameWorld* world, int cell, int kind);
    int nearestCellOfKind(Brivel::GameWorld* world, int kind) const;
    // An object whose find clears a stage: the last object of an open slot, with targets still to
    // come once it is found; null when the board has none.
    static Brivel::PlacedObject* stageClearingObject(Brivel::GameWorld* world);
    static bool clearBeforeTheWin(Brivel::GameWorld* world);

    void answer();
    void onTheResult(Road road, Brivel::ResultLayer* result);
    void onTheSlotMachine(Brivel::GamBingLayer* machine);
    static unsigned int spinSeed(int draw);
    void onTheShop(Brivel::ShopUI* shop);
    void onThePause(Road road, Brivel::PauseUI* pause);
    void onSelect(Road road);
    void inTheRound(Road road, Brivel::GameWorld* world);
    // A step of the road in a playing round before any target: a pause, an item, the chest.
    bool roadsTurn(Road road, Brivel::GameWorld* world);
    void inTheBubbleRound(Road road, Brivel::BubblePlayState* state);
    // Player 0 opens the bomb's board with none left, and touches nothing until the round's
    // clocks have run out; the board is tapped once both results show, then the result's Quit.
    void inTheVersusRound(Brivel::DoubleGameState* state);
    void pauseTheRound(Brivel::GameWorld* world);
    bool inTheSecondAfterZero(const Brivel::GameWorld* world) const;
    void tryInTheSecondAfterZero(Brivel::GameWorld* world);
    static std::optional<engine2d::CCPoint> visiblePoint(Brivel::GameWorld* world, Brivel::PlacedObject* object);
    // Where a player sees the object on the screen, the strip drawn towards it first; none when
    // it shows nowhere.
    std::optional<engine2d::CCPoint> inView(Brivel::GameWorld* world, Brivel::PlacedObject* object);
    // The object tapped there.
    void tapVisibly(Brivel::GameWorld* world, Brivel::PlacedObject* object);
    void tapVisibleTarget(Brivel::GameWorld* world);
    engine2d::CCPoint bubbleOnScreen(const engine2d::CCPoint& portrait) const;

    testsupport::TempDirectory start_{std::filesystem::path(), "brivel-road-start"};
    int startWaypoint_ = 0;
    int chestCell_ = -1;  // where the chest road's chest lies
    // Where the bomb and the obstacle of the covered specials' road lie.
    int bombCell_ = -1;
    int obstacleCell_ = -1;

    Seen seen_;
    // What the player did in this process, waiting to be seen done or gone with the process.
    struct Done {
        bool saveAndQuitTapped = false;
        const void* bubbleRoundWithEye = nullptr;
        // The bubble round whose pool the player gave an obstacle and a chest, and those of them
        // still to tap.
        const void* bubbleRoundWithSpecials = nullptr;
        std::vector<Brivel::RisingBubble*> specialsToTap;
        const void* ranOut = nullptr;  // the round whose clock the player saw pass zero
        bool clockItemTapped = false;  // in that round's second after zero
        bool pauseTried = false;
        bool winningFindTapped = false;  // and the pause pressed as it vanishes
        bool leavingTried = false;  // the pause's Restart, or its Save & Quit
        bool versusBoardOpened = false;
        bool versusClocksNearTheEnd = false;
        bool boardTappedAfterTheEnd = false;
    } done_;
    // Frames since the last stage clear of the round on the screen, whose bonus comes a second later.
    int framesSinceClear_ = 0;
    int bonusesOwed_ = 0;

    std::optional<unsigned int> releaseSeed_;  // a draw the next release makes, seeded so
    bool releaseSeeded_ = false;
    const Brivel::LevelupUI* lastLevelUp_ = nullptr;
    const Brivel::StageClearUI* lastClear_ = nullptr;
};

}  // namespace playthrough::closing
