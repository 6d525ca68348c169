#pragma once

#include <array>
#include <string>

namespace Brivel {

// The slot machine's prizes: 0-11 next-round buffs, 12-21 items, 22-24 coins, 25 nothing.
inline constexpr int kGamblingNoPrize = 25;
inline constexpr int kGamblingStripLength = 24;

using GamblingStrip = std::array<int, kGamblingStripLength>;

// The symbols of a reel's strip (0 left, 1 middle, 2 right), from the bottom upwards.
const GamblingStrip& gamblingStrip(int reel);
// The index of the prize on the reel's strip, or -1 when the strip lacks it.
int gamblingStripIndex(int reel, int prize);
// The prize's stored text (the screen shows its locale text); empty for no prize.
std::string gamblingPrizeText(int prize);
// The sprite frame of the prize's symbol, and whether the five-item mark goes on it.
std::string gamblingSymbolFrame(int prize, bool* timesFive);

// The table's prize for a draw r in (0, 1]: the first entry whose running chance exceeds r;
// entry 0 when none does.
int gamblingTablePrize(float r);
// The draw of the spin numbered `spin` (1 for the first ever): the table's prize, replaced by
// no prize with chance 1 - 0.1 x (spin - 1). Uses the game's random numbers.
int drawGamblingPrize(int spin);
// Where each reel stops (strip indices). A prize stops every reel on it; no prize stops each reel
// on a random symbol of its strip, never three equal ones.
std::array<int, 3> planGamblingStops(int prize);
// Grants the prize: a buff for the next round, items or coins; no prize does nothing.
void applyGamblingPrize(int prize);

}  // namespace Brivel
