/*
 * Persists and runs the boss countdown. The constructor loads the countdown and the last counted
 * level index from the user defaults. decideBoss counts each new level index down; at 0, with half
 * the goal found, it draws a boss and starts a new countdown. Draws come from bag_, which is
 * refilled from pool_ (the open big levels' theme bosses plus the extra ids 8 to 11) once no
 * usable id is left. pool_ is built only while empty, so big levels opened later in the process
 * join no bag.
 */
#include "game/play/bosses/BossScheduler.h"

#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"

#include <algorithm>
#include <array>

namespace Brivel {

namespace {

constexpr const char* kCountdownKey = "bossAppearedLevel";
constexpr const char* kCountedLevelKey = "bossCountedLevel";  // the level index last counted
constexpr std::array<int, 8> kThemeBosses = {0, 4, 3, 6, 1, 2, 5, 7};  // by big level
constexpr std::array<int, 4> kExtraBosses = {8, 9, 10, 11};

BossScheduler* gScheduler = nullptr;

int playerCharacter() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    return record ? record->character : 0;
}

}  // namespace

BossScheduler::BossScheduler() {
    gScheduler = this;
    countdown_ = engine2d::getUserDefaultInteger(kCountdownKey);
    lastLevelIndex_ = engine2d::getUserDefaultInteger(kCountedLevelKey);
    // A stored 0 is not kept: the instance starts with a fresh countdown.
    if (countdown_ == 0) bossScheduleInterval();
}

BossScheduler::~BossScheduler() {
    engine2d::setUserDefaultInteger(kCountdownKey, countdown_);
    // The global is cleared only while it still points here, so deleting an instance that is no
    // longer registered leaves the registered one in place.
    if (gScheduler == this) gScheduler = nullptr;
}

BossScheduler* BossScheduler::instance() { return gScheduler; }

int BossScheduler::themeBossOf(int bigLevel) {
    if (bigLevel < 1 || bigLevel >= static_cast<int>(kThemeBosses.size())) return 0;
    return kThemeBosses[static_cast<std::size_t>(bigLevel)];
}

void BossScheduler::bossScheduleInterval() {
    OutsideServices& online = OutsideServices::shared();
    const int maxInterval = online.getOnlineConfigInt("MaxInterval", 10);
    const int minInterval = online.getOnlineConfigInt("MinInterval", 3);
    const int maxLevel = online.getOnlineConfigInt("maxLevel", 30);
    if (countdown_ != 0) return;
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int playerLevel = record ? record->level : 1;
    const int extra = randomInt(1, 3);
    // A maximum level of 1 or less leaves no span to spread the intervals over: every player
    // gets the shortest one.
    float base = static_cast<float>(minInterval);
    if (maxLevel > 1) {
        // Example with the defaults 10, 3 and 30: step is 7/29, about 0.241. At player level 1,
        // base is about 9.76, so an extra of 2 gives 11 after truncation. At level 30, the raw
        // 2.76 is raised to 3, giving 5.
        const float step = static_cast<float>(maxInterval - minInterval) / static_cast<float>(maxLevel - 1);
        base = std::max(static_cast<float>(maxInterval) - step * static_cast<float>(playerLevel),
                        static_cast<float>(minInterval));
    }
    setCountdown(static_cast<int>(static_cast<float>(extra) + base));
}

int BossScheduler::decideBoss(int found, int goal) {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int levelIndex = record ? record->levelIndex : 0;
    const int bigLevel = record ? record->bigLevel : 1;
    // The goal is halved as a double, so for a goal of 7 four found qualify and three do not.
    if (countdown_ == 0 && static_cast<double>(found) >= static_cast<double>(goal) * 0.5) {
        bossScheduleInterval();
        return pickBoss(bigLevel);
    }
    // Without a boss, each new level index takes one off the countdown, which stops at 0 and waits
    // there for a stage that reaches half the goal.
    if (levelIndex != lastLevelIndex_) {
        // The level counted goes to the user defaults in the write of the count it took, so a new
        // process does not count the same level again.
        lastLevelIndex_ = levelIndex;
        if (countdown_ > 0) --countdown_;
        engine2d::setUserDefaultIntegers({{kCountdownKey, countdown_}, {kCountedLevelKey, lastLevelIndex_}});
    }
    return -1;
}

int BossScheduler::pickBoss(int bigLevel) {
    ensureBag(bigLevel);
    const int themeBoss = themeBossOf(bigLevel);
    const int own = playerCharacter();
    std::size_t index = 0;
    int id = 0;
    do {
        // Ids equal to the player's character or this big level's theme boss are drawn again but
        // stay in the bag. ensureBag left at least one other id, so the loop can end.
        index = static_cast<std::size_t>(randomInt(0, static_cast<int>(bag_.size()) - 1));
        id = bag_.at(index);
    } while (id == own || id == themeBoss);
    bag_.erase(bag_.begin() + static_cast<std::ptrdiff_t>(index));
    return id;
}

void BossScheduler::ensureBag(int bigLevel) {
    const int themeBoss = themeBossOf(bigLevel);
    const int own = playerCharacter();
    const bool usable =
        std::any_of(bag_.begin(), bag_.end(), [&](int id) { return id != own && id != themeBoss; });
    // A refilled bag always holds usable ids: the extras 8 to 11 lie outside the theme table, so
    // removing the player's own leaves at least three.
    if (!usable) refillBag();
}

void BossScheduler::refillBag() {
    if (pool_.empty()) fillPool();
    const int own = playerCharacter();
    bag_.clear();
    // The theme boss is kept here and only skipped at draw time, so it can still come up in a draw
    // made in another big level.
    std::copy_if(pool_.begin(), pool_.end(), std::back_inserter(bag_), [own](int id) { return id != own; });
}

void BossScheduler::fillPool() {
    pool_.clear();
    addOpenLevelBosses();
    pool_.insert(pool_.end(), kExtraBosses.begin(), kExtraBosses.end());
}

void BossScheduler::addOpenLevelBosses() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int open = record ? std::min(record->getOpenBigLevelCount(), kBigLevelCount) : 0;
    for (int bigLevel = 1; bigLevel <= open; ++bigLevel) pool_.push_back(themeBossOf(bigLevel));
}

void BossScheduler::setCountdown(int value) {
    if (value == countdown_) return;
    countdown_ = value;
    engine2d::setUserDefaultInteger(kCountdownKey, countdown_);
}

void bossSchedulerCreate() {
    if (!BossScheduler::instance()) new BossScheduler();
}

void bossSchedulerDestroy() { delete BossScheduler::instance(); }

}  // namespace Brivel
