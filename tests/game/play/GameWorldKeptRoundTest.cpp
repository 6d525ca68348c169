// The round each save of the profile keeps, as it stands, on the whole game: a find still
// vanishing and a chest still opening are kept spent with what they paid (they go as the round
// resumes), the eye and a stage bonus still due come back with the round, and a save plays
// nothing (it removes nothing and ends nothing).

#include "engine/base/CCRetained.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/UserDefaults.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/entry/CreateGameFrame.h"
#include "game/play/items/EyePicObjUpEffect.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "tests/game/play/WorldStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using Brivel::GameWorld;
using Brivel::PlacedObject;
using Brivel::PlayerRecord;
using Brivel::SavedRound;
using Brivel::SavedRounds;

namespace {

class GameWorldKeptRoundTest : public playtest::WorldStage {
protected:
    void SetUp() override {
        WorldStage::SetUp();
        PlayerRecord& record = profile();
        record.bigLevel = 7;
        record.levelIndex = 60;
    }

    static PlayerRecord& profile() { return *PlayerRecord::sharedPlayerRecord(); }

    // The round the profile keeps, as its last save wrote it.
    static SavedRound keptRound() {
        const SavedRounds::Waiting waiting = SavedRounds::waitingFor(Brivel::kStoryMode);
        EXPECT_EQ(waiting.kind, SavedRounds::Waiting::Kind::Round);
        return waiting.round;
    }
    // Whether the round keeps the object of that cell spent: paid for and going as it resumes.
    static bool keepsSpent(const SavedRound& round, int cell) {
        return std::any_of(round.objects.begin(), round.objects.end(), [cell](const Brivel::SavedObject& object) {
            return object.cell == cell && object.spent;
        });
    }

    // An ordinary object carrying the tag of the first target slot, on the screen.
    PlacedObject* firstTarget() const {
        const std::string tag = world->targetSlots[0].tag;
        return findTappable([&](PlacedObject* object) {
            return object->record->kind == Brivel::ObjectInfo::kOrdinary && object->record->firstTags.count(tag) != 0;
        });
    }
    void tapObject(PlacedObject* object) { tap(screenPoint(object->sprite->getPosition())); }

    // The process killed now: a new one starts on the data directory as it stands, with nothing
    // of the old one's memory (its round, its user defaults).
    void killAndStartAgain() {
        const testsupport::TempDirectory disk(std::filesystem::path(), "brivel-killed");
        std::filesystem::copy(dataDirectory(), disk.path(), std::filesystem::copy_options::recursive);
        world->stopBeingCurrent();
        world = nullptr;
        quit();
        emptyProgramDataDirectory();
        std::filesystem::copy(disk.path(), dataDirectory(), std::filesystem::copy_options::recursive);
        auto& defaults = engine2d::platform::UserDefaults::standardUserDefaults();
        defaults = engine2d::platform::UserDefaults(defaults.path());
        launch();
        Brivel::applyDevicePlayfieldProfile();
    }
};

}  // namespace

// The last find pays as it is tapped; a save while it vanishes keeps it found, apart, without
// removing it or ending the round; the round resumed from that save counts it, and ends won,
// paying nothing twice.
TEST_F(GameWorldKeptRoundTest, AFindStillVanishingIsKeptFoundAndTheResumedRoundCountsItOnce) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    PlacedObject* target = firstTarget();
    ASSERT_NE(target, nullptr);
    world->setTargetSlot(0, world->targetSlots[0].tag, 1);
    world->targetGoal = world->targetsFound + 1;
    const int found = world->targetsFound;
    const int cell = target->cell;
    const int coinsBefore = profile().coins;
    tapObject(target);
    ASSERT_TRUE(target->vanishing);
    const int coinsPaid = profile().coins;
    EXPECT_EQ(coinsPaid, coinsBefore + static_cast<int>(profile().tuning.findCoins));

    ASSERT_TRUE(profile().save());
    EXPECT_TRUE(world->holdsObject(target)) << "a save removes nothing";
    EXPECT_EQ(world->roundState, Brivel::kRoundPlaying) << "a save ends nothing";
    const SavedRound kept = keptRound();
    EXPECT_EQ(kept.targetsFound, found);
    EXPECT_EQ(kept.targetsCompleting, 1);
    EXPECT_TRUE(keepsSpent(kept, cell)) << "kept as going";

    killAndStartAgain();
    const int finds = profile().correctFinds;
    const int wins = profile().roundsWon;
    // The round ends as it resumes, and its world leaves for the result: held here meanwhile.
    const engine2d::CCRetained<GameWorld> resumed(GameWorld::create(
        Brivel::gPlayfieldSize.width, Brivel::gPlayfieldSize.height,
        static_cast<float>(Brivel::gLayoutMetrics.cellSize), Brivel::kStoryMode, 7, Brivel::createGameFrame));
    ASSERT_NE(resumed.get(), nullptr);
    engine2d::CCScene* scene = engine2d::CCScene::create();
    scene->addChild(resumed.get());
    engine2d::CCDirector::sharedDirector()->replaceScene(scene);
    run(2.1);
    tapAnywhere();  // through the loading layer's count
    EXPECT_TRUE(runUntil([&resumed] { return resumed->roundState == Brivel::kRoundEnded; }, 8.0)) << "won as it resumes";
    EXPECT_EQ(profile().roundsWon, wins + 1);
    EXPECT_EQ(profile().correctFinds, finds) << "the find is not made again";
    const SavedRounds::Waiting waiting = SavedRounds::waitingFor(Brivel::kStoryMode);
    ASSERT_EQ(waiting.kind, SavedRounds::Waiting::Kind::Result) << "the round's result in its place";
    EXPECT_TRUE(waiting.result.won);
    EXPECT_EQ(profile().coins, coinsPaid) << "the result's coins wait for its screen";
}

// A chest pays as it is tapped and leaves the board when it has opened: kept meanwhile, it is
// spent, its time given.
TEST_F(GameWorldKeptRoundTest, AChestStillOpeningIsKeptGoneWithWhatItGave) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    PlacedObject* chest = firstTarget();
    ASSERT_NE(chest, nullptr);
    const int cell = chest->cell;
    const float clock = world->timeLeft;
    world->openBox(chest, 1);
    ASSERT_TRUE(profile().save());
    EXPECT_TRUE(world->holdsObject(chest)) << "still opening";
    const SavedRound kept = keptRound();
    EXPECT_TRUE(keepsSpent(kept, cell));
    EXPECT_FLOAT_EQ(kept.timeLeft, clock + profile().tuning.timeObjectSeconds);
}

// The eye shows its target again in the resumed round; a stage bonus due a moment after its clear
// is paid once, as the round resumes.
TEST_F(GameWorldKeptRoundTest, TheEyeAndAStageBonusStillDueComeBackWithTheRound) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    ASSERT_TRUE(world->useEyeItem());
    ASSERT_NE(world->eyeHighlight, nullptr);
    const int eyeCell = world->eyeHighlight->getTarget()->cell;
    world->stageBonusesOwed = 1;
    ASSERT_TRUE(profile().save());
    const int coins = profile().coins;

    killAndStartAgain();
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    ASSERT_NE(world->eyeHighlight, nullptr);
    EXPECT_EQ(world->eyeHighlight->getTarget()->cell, eyeCell);
    EXPECT_EQ(world->stageBonusesOwed, 0);
    EXPECT_EQ(profile().coins, coins + profile().tuning.stageCoins);
}

// A kept round whose target no object on the board carries any more (a name an older version
// gave) asks for another in its place as it resumes, so the round can still be won.
TEST_F(GameWorldKeptRoundTest, AKeptTargetNoObjectCarriesGivesWayToOneTheBoardHolds) {
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    ASSERT_TRUE(profile().save());
    SavedRound kept = keptRound();
    kept.slots[0] = {"target", 2};
    ASSERT_TRUE(SavedRounds::keepRound(Brivel::kStoryMode, kept));
    world->stopBeingCurrent();  // its next save would keep it as it stands
    ASSERT_TRUE(profile().save());

    killAndStartAgain();
    ASSERT_NE(startWorld(Brivel::kStoryMode, 7), nullptr);
    const GameWorld::TargetSlot& slot = world->targetSlots[0];
    EXPECT_NE(slot.tag, "target");
    EXPECT_GT(slot.count, 0);
    EXPECT_EQ(world->tagCounts.count(slot.tag), 1u) << slot.tag;
}
