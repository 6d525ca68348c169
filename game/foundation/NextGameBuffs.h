#pragma once

#include <array>

namespace Brivel {

// Bonus counters that gambling prizes grant and the next single-player rounds read, and the
// mode word of the running round. Counter 12 halves the item cool-downs; it is a counter of
// its own, apart from the mode. Main thread only.
class NextGameBuffs {
public:
    static constexpr int kCounterCount = 13;
    enum Mode : int { kModeNone = 0, kModeGuided = 1, kModeSingle = 2, kModeDouble = 3 };

    static NextGameBuffs* sharedBuffs();  // created zeroed on first use
    static void purgeSharedBuffs();

    // Indices up to 6: odd ones add 5 and clear the counter below, even ones add 10 and clear
    // the one above; 7 adds 5; 8 to 12 add 10; others nothing.
    void addBuff(int index);
    bool isActive(int index) const;  // in a single-player round, while the counter is above 0
    // In a single-player round: every counter of 2 or more goes down by 1.
    void consumeAfterRound();
    void setMode(int newMode) { mode_ = newMode; }
    int mode() const { return mode_; }
    int counter(int index) const;  // 0 for an index out of range

private:
    std::array<int, kCounterCount> counters_{};
    int mode_ = kModeNone;
};

}  // namespace Brivel
