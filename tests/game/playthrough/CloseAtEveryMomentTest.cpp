// A player's roads through what pays, interrupted at each moment the player's progress changes
// in memory or the screen changes, in two ways: killed (what is on disk as the frame left it, no
// handler and no save) and closed as the application closes (the background handler and the last
// save of the application's end). Each time the game starts again on what was on disk, as a new
// process, and is played on as a player would to the road's end, which must be the end of the
// road without an interruption in the whole player, nothing lost and nothing paid twice: a story
// round from its last find through its end talk, its finished mission's board, its result,
// level-ups and the stage clear; two slot-machine spins; the shop's guide; a bubble round; a lost
// round retried with a Reborn item; an endless round; a round kept and continued; the pause's
// fast buy, Save & Quit and restart; a chest opened; the clock and the eye used; the tutorial
// between a kept win and its record; the last target found in the round's last second; a bubble
// round with the eye; a bomb and an obstacle under their drops across Save & Quit; the clock
// item and the pause in the second after zero; a stage cleared just before the winning find;
// Save & Quit with a stage bonus due; the pause in the winning find's vanish, then Restart; the
// versus bomb's board after the round's end; a bubble round with an obstacle and a chest tapped.

#include "engine/base/CCArray.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "engine/platform/sdl/UserDefaults.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/ProfileNotes.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/RoundRecord.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/ModuleUI.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/playthrough/ClosingRoads.h"
#include "tests/support/FileChangeWatch.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <typeinfo>
#include <vector>

using Brivel::GameWorld;
using Brivel::PlayerRecord;

namespace playthrough::closing {
namespace {

// An interruption of the roads run under AddressSanitizer costs several times more: every third
// moment (and each road's last), the optimised build trying them all.
#if defined(BRIVEL_TEST_CHECKED_MEMORY)
constexpr int kEveryNthMoment = 3;
#else
constexpr int kEveryNthMoment = 1;
#endif

// A moment's interruption: thrown from the frame it follows, out of the road.
struct Interrupted {};

// The restarts of one kind of interruption.
struct Tally {
    int tried = 0;
    int inside = 0;  // of the kills: inside a frame, between its changes to two files
    int lost = 0;
    int paidTwice = 0;
    int stalled = 0;  // never came to the road's end
    std::set<std::string> fields;  // that differed from the road without an interruption
};

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

class CloseAtEveryMomentTest : public ClosingRoadStage, public ::testing::WithParamInterface<Road> {
protected:
    void TearDown() override {
        testsupport::FileChangeWatch::disarm();
        ClosingRoadStage::TearDown();
    }

    // --- The moments: after every frame, the profile as a save would write it, the user defaults and
    // the screen.

    struct Screen {
        const void* scene = nullptr;
        std::string layer;   // the type of the scene's first child
        std::string module;  // the type of the top module
        std::size_t modules = 0;
        int roundState = -1;
        bool clockOut = false;  // the round's last second, its missed target shown
        bool talk = false;
        bool board = false;
        bool machine = false;
        bool operator==(const Screen& other) const {
            return std::tie(scene, layer, module, modules, roundState, clockOut, talk, board, machine) ==
                   std::tie(other.scene, other.layer, other.module, other.modules, other.roundState, other.clockOut,
                            other.talk, other.board, other.machine);
        }
    };
    struct Watched {
        std::vector<unsigned char> saved;
        std::string defaults;  // the user defaults, key=value lines
        // The same with no coins: neither the purse's nor those a kept result still owes, which a
        // result's counters move from the one to the other.
        std::vector<unsigned char> savedButTheCoins;
        int coins = 0;
        Screen screen;
    };

    static std::vector<unsigned char> savedBytes(const PlayerRecord& record) {
        const Brivel::Protocol::ByteBuffer buffer = record.buildSaveBuffer();
        return std::vector<unsigned char>(buffer.data(), buffer.data() + buffer.length());
    }

    static std::vector<unsigned char> savedButTheCoins(PlayerRecord& record) {
        const std::map<std::string, std::string> notes = record.stringMap;
        const int coins = record.coins;
        for (const int kind : {Brivel::kStoryResult, Brivel::kEndlessResult}) {
            std::optional<Brivel::PendingResult> kept = Brivel::SavedRounds::keptResult(kind);
            if (!kept) continue;
            std::ostringstream fields;
            fields << kept->kind << ' ' << kept->won << ' ' << kept->exp << ' ' << kept->extra;
            record.stringMap[Brivel::profilenotes::keptResult(Brivel::RoundRecord::fileNameForKind(kind))] =
                fields.str();
        }
        record.coins = 0;
        std::vector<unsigned char> bytes = savedBytes(record);
        record.stringMap = notes;
        record.coins = coins;
        return bytes;
    }

    Watched watched() const {
        Watched now;
        now.saved = savedBytes(profile());
        now.savedButTheCoins = savedButTheCoins(profile());
        now.coins = profile().coins;
        now.defaults = userDefaults();
        now.screen.scene = runningScene();
        if (runningScene() != nullptr && runningScene()->getChildren() != nullptr &&
            runningScene()->getChildren()->count() > 0) {
            const auto* first = static_cast<const engine2d::CCNode*>(runningScene()->getChildren()->objectAtIndex(0));
            now.screen.layer = typeid(*first).name();
        }
        now.screen.modules = Brivel::gModuleStack.size();
        if (!Brivel::gModuleStack.empty()) now.screen.module = typeid(*Brivel::gModuleStack.back()).name();
        if (const GameWorld* world = GameWorld::currentWorld()) {
            now.screen.roundState = world->roundState;
            now.screen.clockOut = world->timeLeft < 0.0f;
            now.screen.talk = world->talkFrame != nullptr && isShown(world->talkFrame);
        }
        now.screen.board = findNode([](engine2d::CCNode* node) {
                               return dynamic_cast<Brivel::MissionFrame*>(node) != nullptr;
                           }) != nullptr;
        now.screen.machine = findNode([](engine2d::CCNode* node) {
                                 return dynamic_cast<Brivel::GamBingLayer*>(node) != nullptr;
                             }) != nullptr;
        return now;
    }

    // The user defaults as the store holds them, by the keys of their file as it was when it last
    // changed in size or time (a write that adds a key makes it longer): the file is read only then.
    std::string userDefaults() const {
        const engine2d::platform::UserDefaults& store = engine2d::platform::UserDefaults::standardUserDefaults();
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(store.path(), missing);
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(store.path(), missing);
        if (size != defaultsFile_.size || written != defaultsFile_.written) {
            defaultsFile_ = {size, written, {}};
            for (const auto& [key, value] : userDefaultsOnDisk()) defaultsFile_.keys.push_back(key);
        }
        std::string values;
        for (const std::string& key : defaultsFile_.keys) values += key + '=' + store.stringForKey(key) + '\n';
        return values;
    }

    // Whether the profile as a save would write it and the user defaults differ from the last
    // moment's in the coins alone (the purse's, and those a kept result still owes).
    bool onlyTheCoinsMoved(const Watched& now) const {
        return now.coins != last_.coins && now.savedButTheCoins == last_.savedButTheCoins &&
               now.defaults == last_.defaults;
    }

    // Counts the moments from here on; at the one numbered interruptAt (from 1), keeps the disk
    // as a kill leaves it, closes, keeps the disk as the close leaves it and leaves the road.
    // Each moment's kind is kept: "coins" when nothing changed but the coins (a counter
    // counting, a find paying), "progress" for any other change of what a save writes, "screen"
    // for the screen alone. Inside each frame it also keeps the disk as a kill there would leave
    // it, before each change to the profile's save or the user defaults that follows a change to
    // the other one in the frame (the disk before the frame's first change is the last frame's).
    void watchMoments(int interruptAt) {
        kinds_.clear();
        last_ = watched();
        interruptAt_ = interruptAt;
        beforeTheFrame_ = memory();
        afterThePlayersWatch = [this] { watchMoment(); };
        if (interruptAt <= 0) return;
        testsupport::FileChangeWatch::arm({Brivel::PlayerRecordFile::kSaveFileName,
                                           engine2d::platform::UserDefaults::kFileName},
                                          [this](const std::string& path) { keepTheDiskInsideTheFrame(path); });
    }

    void keepTheDiskInsideTheFrame(const std::string& path) {
        if (path.rfind(dataDirectory().string(), 0) != 0) return;
        const std::string file = std::filesystem::path(path).filename().string();
        if (!changedInTheFrame_.empty() && file != changedInTheFrame_) {
            insideTheFrame_.emplace_back(std::filesystem::path(), "brivel-inside");
            copyDirectory(dataDirectory(), insideTheFrame_.back().path());
        }
        changedInTheFrame_ = file;
    }

    void watchMoment() {
        if (interruptAt_ < 0) return;
        if (cameToTheMoment()) interrupt();
        insideTheFrame_.clear();
        changedInTheFrame_.clear();
        beforeTheFrame_ = memory();
    }

    bool cameToTheMoment() {
        Watched now = watched();
        const bool savedChanged = now.saved != last_.saved || now.defaults != last_.defaults;
        const bool screenChanged = !(now.screen == last_.screen);
        if (!savedChanged && !screenChanged) return false;
        const bool counting = savedChanged && !screenChanged && onlyTheCoinsMoved(now);
        kinds_.push_back(!savedChanged ? "screen" : counting ? "coins" : "progress");
        last_ = std::move(now);
        return static_cast<int>(kinds_.size()) == interruptAt_;
    }

    void interrupt() {
        interruptAt_ = -1;
        testsupport::FileChangeWatch::disarm();
        killedDisk_.emplace(std::filesystem::path(), "brivel-killed");
        copyDirectory(dataDirectory(), killedDisk_->path());
        closeTheApplication();
        closedDisk_.emplace(std::filesystem::path(), "brivel-closed");
        copyDirectory(dataDirectory(), closedDisk_->path());
        throw Interrupted{};
    }

    // The moments a road's interruptions try: every one, but of a run of coins counting only its
    // first, middle and last; under AddressSanitizer every third of those.
    static std::vector<int> momentsToTry(const std::vector<std::string>& kinds) {
        std::vector<int> chosen;
        for (std::size_t at = 0; at < kinds.size();) {
            std::size_t end = at + 1;
            if (kinds[at] == "coins") {
                while (end < kinds.size() && kinds[end] == "coins") ++end;
            }
            for (const std::size_t pick : {at, at + (end - at) / 2, end - 1}) {
                const int moment = static_cast<int>(pick) + 1;
                if (chosen.empty() || chosen.back() != moment) chosen.push_back(moment);
            }
            at = end;
        }
        std::vector<int> sampled;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (i % kEveryNthMoment == 0 || i + 1 == chosen.size()) sampled.push_back(chosen[i]);
        }
        return sampled;
    }

    // --- Starting again.

    // Where a restart came to.
    struct Restart {
        bool ended = false;
        Progress progress;
        int levelUpsOwed = 0;
        bool storyResultKept = false;
        bool endlessResultKept = false;
        std::string shown;
        Draws draws;  // the run's random rewards, to its end
        bool restarted = false;  // a round with a Reborn item
    };

    // The game started on the disk the interruption left, as a new process finds it, with what
    // the player remembers of the run, and played on to the road's end.
    Restart restartOn(Road road, const std::filesystem::path& disk, const Memory& before) {
        emptyProgramDataDirectory();
        copyDirectory(disk, dataDirectory());
        recall(before);
        startProcess();
        Restart restart;
        restart.ended = playUntil(road, [this, road] { return arrived(road); });
        restart.progress = Progress::of(profile());
        restart.levelUpsOwed = profile().levelUpsOwed();
        restart.storyResultKept = Brivel::SavedRounds::keptResult(Brivel::kStoryResult).has_value();
        restart.endlessResultKept = Brivel::SavedRounds::keptResult(Brivel::kEndlessResult).has_value();
        restart.shown = shown();
        restart.draws = draws;
        restart.restarted = memory().seen.restart;
        quit();
        return restart;
    }

    // A restart is a function of the disk it starts on and of what the player remembers: one
    // already played (the same disk after two moments with no save between them) is not played
    // again, its end counting for each moment that leaves it.
    const Restart& restartFor(Road road, const std::filesystem::path& disk, const Memory& before) {
        std::ostringstream key;
        key << fingerprint(disk) << ' ' << before.seen.fastBuy << before.seen.saveAndQuit << before.seen.restart
            << before.seen.tutorial << ' ' << before.draws.seeded << ' ' << before.draws.unseededLevelUps << ' '
            << before.draws.unseededClears;
        auto found = restarts_.find(key.str());
        if (found == restarts_.end()) {
            found = restarts_.emplace(key.str(), restartOn(road, disk, before)).first;
            ++restartsPlayed_;
        }
        return found->second;
    }

    // Every file of the directory the game reads, by name and content: not the stand-ins'
    // records of what they would have sent (".jsonl"), which carry the wall clock's time.
    static std::string fingerprint(const std::filesystem::path& directory) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
            if (entry.is_regular_file() && entry.path().extension() != ".jsonl") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        const auto add = [&hash](const std::string& bytes) {
            for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
        };
        for (const std::filesystem::path& file : files) {
            add(std::filesystem::relative(file, directory).string());
            std::ifstream in(file, std::ios::binary);
            add(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        return std::to_string(hash) + "/" + std::to_string(files.size());
    }

    // The restart's end against the road without an interruption, with nothing kept for a later
    // round and no level-up owed.
    void judge(Road road, const Restart& restart, const char* interruption, Tally& tally) {
        SCOPED_TRACE(interruption);
        ++tally.tried;
        EXPECT_EQ(restart.levelUpsOwed, 0);
        if (winsUnderThePause(road)) {
            EXPECT_FALSE(restart.restarted) << "a round was restarted with a Reborn item";
        }
        EXPECT_FALSE(restart.storyResultKept) << "a story result is still kept";
        EXPECT_FALSE(restart.endlessResultKept) << "an endless result is still kept";
        if (!restart.ended) {
            ++tally.stalled;
            ADD_FAILURE() << "the road never ends: " << restart.shown;
            return;
        }
        // Items compare exactly when every reward was drawn from a seed in both runs; a
        // level-up's draw that no release seeded may differ by two half units.
        const int unseededLevelUps = expectedDraws_.unseededLevelUps + restart.draws.unseededLevelUps;
        const bool allSeeded =
            unseededLevelUps + expectedDraws_.unseededClears + restart.draws.unseededClears == 0;
        const std::optional<int> spread = allSeeded ? std::nullopt : std::optional<int>(2 * unseededLevelUps);
        const std::vector<Progress::Difference> differences = restart.progress.differences(expected_, spread);
        if (differences.empty()) return;
        const auto paidTwice = [](const Progress::Difference& difference) { return difference.paidTwice; };
        tally.paidTwice += std::any_of(differences.begin(), differences.end(), paidTwice) ? 1 : 0;
        tally.lost += std::all_of(differences.begin(), differences.end(), paidTwice) ? 0 : 1;
        std::ostringstream named;
        for (const Progress::Difference& difference : differences) {
            tally.fields.insert(difference.name);
            named << "\n  " << difference;
        }
        ADD_FAILURE() << interruption << ", the road's end differs:" << named.str();
    }

    Progress expected_;
    Draws expectedDraws_;
    std::map<std::string, Restart> restarts_;
    int restartsPlayed_ = 0;
    std::optional<testsupport::TempDirectory> killedDisk_;
    std::optional<testsupport::TempDirectory> closedDisk_;
    std::deque<testsupport::TempDirectory> insideTheFrame_;
    std::string changedInTheFrame_;
    Memory beforeTheFrame_;  // what the player remembered as the frame began
    std::vector<std::string> kinds_;
    Watched last_;
    mutable struct {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        std::vector<std::string> keys;
    } defaultsFile_;
    int interruptAt_ = -1;
};

TEST_P(CloseAtEveryMomentTest, AnInterruptedRoadEndsWithTheProgressOfTheRoadWithoutAnInterruption) {
    const Road road = GetParam();
    ASSERT_NO_FATAL_FAILURE(prepare(road));
    const auto arrivedThere = [this, road] { return arrived(road); };

    // The road without an interruption, counting its moments.
    startFromTheRoadsStart();
    watchMoments(0);
    ASSERT_TRUE(playUntil(road, arrivedThere)) << "the road never ends: " << shown();
    afterThePlayersWatch = nullptr;
    expected_ = Progress::of(profile());
    expectedDraws_ = draws;
    for (const OwnPayment& payment : ownPayments(road)) {
        EXPECT_EQ(expected_.number(payment.field), start.number(payment.field) + payment.added)
            << payment.field << " at the end of the road without an interruption";
    }
    if (winsUnderThePause(road)) {
        EXPECT_FALSE(memory().seen.restart) << "a round was restarted with a Reborn item";
    }
    const std::vector<std::string> kinds = kinds_;
    quit();
    ASSERT_GT(kinds.size(), 2u);

    Tally kills;
    Tally closes;
    for (const int moment : momentsToTry(kinds)) {
        SCOPED_TRACE("interrupted at moment " + std::to_string(moment) + " of " + std::to_string(kinds.size()) +
                     " (" + kinds[static_cast<std::size_t>(moment - 1)] + ")");
        startFromTheRoadsStart();
        watchMoments(moment);
        bool interrupted = false;
        try {
            playUntil(road, arrivedThere);
        } catch (const Interrupted&) {
            interrupted = true;
        }
        afterThePlayersWatch = nullptr;
        testsupport::FileChangeWatch::disarm();
        const Memory before = memory();
        const Memory beforeTheFrame = beforeTheFrame_;
        quit();
        ASSERT_TRUE(interrupted) << "the run reached its end before the moment";
        judge(road, restartFor(road, killedDisk_->path(), before), "killed", kills);
        judge(road, restartFor(road, closedDisk_->path(), before), "closed", closes);
        for (const testsupport::TempDirectory& disk : insideTheFrame_) {
            ++kills.inside;
            judge(road, restartFor(road, disk.path(), beforeTheFrame), "killed inside the frame", kills);
        }
        killedDisk_.reset();
        closedDisk_.reset();
        insideTheFrame_.clear();
    }
    std::printf("the %s road: %zu moments; %d kills tried (%d inside a frame), %d lost progress, %d paid twice, "
                "%d stalled, fields differing: %s; %d closes tried, %d lost progress, %d paid twice, %d stalled, "
                "fields differing: %s; %d restarts played; rewards drawn without an interruption: %d seeded, %d not\n",
                nameOf(road).name, kinds.size(), kills.tried, kills.inside, kills.lost, kills.paidTwice, kills.stalled,
                joined(kills.fields).c_str(), closes.tried, closes.lost, closes.paidTwice, closes.stalled,
                joined(closes.fields).c_str(), restartsPlayed_, expectedDraws_.seeded,
                expectedDraws_.unseededLevelUps + expectedDraws_.unseededClears);
}

std::string roadName(const ::testing::TestParamInfo<Road>& road) { return nameOf(road.param).testName; }

std::vector<Road> allRoads() {
    std::vector<Road> roads;
    for (const RoadName& row : kRoadNames) roads.push_back(row.road);
    return roads;
}

INSTANTIATE_TEST_SUITE_P(Roads, CloseAtEveryMomentTest, ::testing::ValuesIn(allRoads()), roadName);

}  // namespace
}  // namespace playthrough::closing
