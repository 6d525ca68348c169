#pragma once

#include <array>
#include <optional>
#include <string>

namespace Brivel {

// The next-round buffs by what they do. Each is the counter that the slot machine's prize of the
// same number grants (10, "combo", is never drawn and nothing reads it).
enum NextGameBuff : int {
    kBuffCoinsHalfMore = 0,      // a won story round's coins x1.5
    kBuffCoinsDoubled = 1,       // a won story round's coins x2
    kBuffExpHalfMore = 2,        // a won story round's experience x1.5
    kBuffExpDoubled = 3,         // a won story round's experience x2
    kBuffFiveSeconds = 4,        // 5 seconds more at the start
    kBuffTenSeconds = 5,         // 10 seconds more at the start
    kBuffFindSeconds = 6,        // 2 seconds more for each correct find
    kBuffShortDisturbances = 7,  // dropped obstacles and bombs last half as long
    kBuffLuckyBean = 8,          // a won story round gives one more slot-machine spin
    kBuffBoxCoins = 9,           // every treasure box pays its coins
    kBuffHalfCoolDown = 11,      // item cool-downs halved
};

// Bonus counters that gambling prizes grant and the next single-player rounds read, and the
// mode word of the running round. The counters are the profile's: every change is written into
// it in the step that makes it (under "next round buffs"), so a save holds a prize's buff with
// the spin that paid it, and the buffs come back from the profile when they are made. Main
// thread only.
class NextGameBuffs {
public:
    static constexpr int kCounterCount = 12;
    using Counters = std::array<int, kCounterCount>;
    enum Mode : int { kModeNone = 0, kModeGuided = 1, kModeSingle = 2, kModeDouble = 3 };

    // Created on first use with the profile's counters (zeroed without a profile).
    static NextGameBuffs* sharedBuffs();
    static void purgeSharedBuffs();

    // Indices up to 6: odd ones add 5 and clear the counter below, even ones add 10 and clear
    // the one above; 7 adds 5; 8 to 11 add 10; others nothing.
    void addBuff(int index);
    bool isActive(int index) const;  // in a single-player round, while the counter is above 0
    // In a single-player round: every counter of 2 or more goes down by 1.
    void consumeAfterRound();
    void setMode(Mode newMode) { mode_ = newMode; }
    Mode mode() const { return mode_; }
    int counter(int index) const;  // 0 for an index out of range

    // The profile's entry (profilenotes::kNextRoundBuffs): the counters comma-separated; none when
    // every counter is 0.
    static constexpr int kMostCount = 1000000000;
    static std::string format(const Counters& counters);
    // The counters an entry holds, each within 0 and kMostCount; nothing when it is no such list.
    static std::optional<Counters> parse(const std::string& entry);

private:
    void keepInProfile() const;

    Counters counters_{};
    Mode mode_ = kModeNone;
};

}  // namespace Brivel
