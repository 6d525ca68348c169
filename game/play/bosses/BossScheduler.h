#pragma once

#include <vector>

namespace Brivel {

// Decides, once per cleared stage of a story round, whether a boss appears and which: a countdown
// of level changes (kept in the user defaults under "bossAppearedLevel" whenever it changes, with
// the level it counted last, so that a new process counts no level twice) must reach 0 first, then a boss is drawn from a bag that gives every candidate once before any comes
// twice, skipping the player's character and the theme boss of the current big level. One
// process-wide instance, made by bossSchedulerCreate. Main thread only.
class BossScheduler {
public:
    BossScheduler();
    ~BossScheduler();
    BossScheduler(const BossScheduler&) = delete;
    BossScheduler& operator=(const BossScheduler&) = delete;

    // The instance, or null while there is none.
    static BossScheduler* instance();
    // The boss character of big level 1 to 7; 0 for any other number.
    static int themeBossOf(int bigLevel);

    // The boss id (1 to 11) that appears after this stage clear, or -1. found is the number of
    // targets found so far in the round, goal its target goal.
    int decideBoss(int found, int goal);
    // Draws a boss for the big level from the bag.
    int pickBoss(int bigLevel);
    // A fresh countdown when it is 0 (also run by the constructor).
    void bossScheduleInterval();

    int getCountdown() const { return countdown_; }

private:
    void ensureBag(int bigLevel);
    void refillBag();
    void fillPool();
    void addOpenLevelBosses();
    void setCountdown(int value);

    std::vector<int> pool_;  // candidates of this process, filled at the first draw
    std::vector<int> bag_;   // not yet drawn in the current cycle
    int countdown_ = 0;      // level changes to go; 0 = a boss is due
    int lastLevelIndex_ = 0;
};

// Creates the instance when there is none; destroys it when there is one.
void bossSchedulerCreate();
void bossSchedulerDestroy();

}  // namespace Brivel
