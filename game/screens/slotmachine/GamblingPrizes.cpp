/*
 * Picks the slot machine's prize, turns it into where each reel stops, and grants it.
 * drawGamblingPrize walks a cumulative chance table and may swap the result for no prize.
 * planGamblingStops looks that prize up on the three fixed strips, or picks a mixed losing line.
 * applyGamblingPrize then hands out a next-game buff, items or coins on the shared player record.
 * The prize number indexes the texts and the symbol frames, and it is the value stored on the
 * strips, so these tables must keep the same numbering.
 */
#include "game/screens/slotmachine/GamblingPrizes.h"

#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/StringFormat.h"

#include <algorithm>

namespace Brivel {

namespace {

// Each strip has 24 entries and holds every prize from 0 to 24 except 10, each exactly once. So
// any other drawn prize has exactly one index on every reel.
constexpr std::array<GamblingStrip, 3> kStrips = {{
    {0, 24, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
    {12, 23, 24, 19, 21, 7, 5, 4, 15, 2, 17, 22, 16, 11, 3, 9, 18, 14, 13, 20, 6, 8, 1, 0},
    {12, 18, 8, 23, 24, 22, 5, 11, 15, 1, 9, 13, 6, 20, 3, 19, 7, 2, 14, 16, 21, 4, 17, 0},
}};

// Chances in percent, in draw order: prizes 0-9, then 11-24.
constexpr std::array<float, 24> kChances = {5, 3, 10, 5, 5, 3, 5, 10, 3, 10, 2, 0.5f,
                                            10, 5, 2, 0.5f, 10, 5, 2, 0.5f, 2, 0.5f, 0.001f, 0};

// Indexed directly by prize number: entry 10 is the combo text, and entry 25 (no prize) is empty.
constexpr std::array<const char*, 26> kTexts = {
    "Next game get coin reward is up 50%",
    "Next game get coin reward is up 100%",
    "Next game get exp reward is up 50%",
    "Next game get exp reward is up 100%",
    "Next game addintional init time is 5 sec",
    "Next game addintional init time is 10 sec",
    "Next game right click will get 2 sec",
    "Next game disturb object last time will down to 50 percent",
    "Next game you will get a luck bean",
    "Next game if you click box will get coin",
    "combo",
    "Next game the skill item cool down time will down to 50 percent",
    "clean skill item",
    "clean skill item x5",
    "time skill item",
    "time skill item x5",
    "eye skill item",
    "eye skill item x5",
    "bomb skill item",
    "bomb skill item x5",
    "restart skill item",
    "restart skill item x5",
    "188 gold",
    "688 gold",
    "88888 gold",
    "",
};

// Only the five-item prizes 13, 15, 17, 19 and 21 are odd numbers in the item range 12 to 21.
bool isTimesFive(int prize) { return prize >= 13 && prize <= 21 && prize % 2 == 1; }

// A random symbol of the reel's strip: 0 to 23 but the 10 no strip has.
int randomStripSymbol() {
    // Drawn values 0 to 22 are shifted past 10: 9 stays 9, 10 becomes 11 and 22 becomes 23. So
    // neither 10 nor 24 comes out.
    const int drawn = randomInt(0, kGamblingStripLength - 2);
    return drawn >= 10 ? drawn + 1 : drawn;
}

// The player record is told the change kind so its delegates can refresh the matching item count.
void addItems(int& items, int count, int changeKind) {
    items += count;
    PlayerRecord::sharedPlayerRecord()->notifyDelegates(changeKind);
}

}  // namespace

// An out-of-range reel uses the nearest strip: -1 gives strip 0, and 5 gives strip 2.
const GamblingStrip& gamblingStrip(int reel) { return kStrips[static_cast<std::size_t>(std::clamp(reel, 0, 2))]; }

int gamblingStripIndex(int reel, int prize) {
    const GamblingStrip& strip = gamblingStrip(reel);
    const auto found = std::find(strip.begin(), strip.end(), prize);
    // Returns -1 for 10, 25 and any value outside 0 to 24, because none of these is on a strip.
    return found == strip.end() ? -1 : static_cast<int>(found - strip.begin());
}

std::string gamblingPrizeText(int prize) {
    // Prize 25 reaches the empty last text; any value outside the table also gives an empty
    // string.
    if (prize < 0 || prize >= static_cast<int>(kTexts.size())) return std::string();
    return kTexts[static_cast<std::size_t>(prize)];
}

std::string gamblingSymbolFrame(int prize, bool* timesFive) {
    const bool five = isTimesFive(prize);
    if (timesFive) *timesFive = five;
    // A five-item prize reuses the single item's picture: prize 12 and prize 13 both use
    // Pic_Casino_Icon13.png, and only 13 gets the mark.
    return formatString("Pic_Casino_Icon%d.png", five ? prize : prize + 1);
}

int gamblingTablePrize(float r) {
    float sum = 0.0f;
    for (std::size_t entry = 0; entry < kChances.size(); ++entry) {
        sum += kChances[entry] / 100.0f;
        if (sum > r) return entry <= 9 ? static_cast<int>(entry) : static_cast<int>(entry) + 1;
    }
    return 0;
}

int drawGamblingPrize(int spin) {
    // The table is always drawn first, so each spin uses two random numbers in this order even
    // when the prize is thrown away.
    const int prize = gamblingTablePrize(randomFloat(0.00001f, 1.0f));
    // Spin 1 keeps the prize only if the second draw is not below 1.0. Spin 3 loses the prize with
    // chance 0.8. From spin 11 on the threshold is 0 or less, so the table's prize always stands.
    if (randomFloat(0.0f, 1.0f) < 1.0f - 0.1f * static_cast<float>(spin - 1)) return kGamblingNoPrize;
    return prize;
}

std::array<int, 3> planGamblingStops(int prize) {
    std::array<int, 3> stops{};
    // Strip 0 stands for all three, since every strip holds the same prizes. Prize 10 and no prize
    // fall through to a random losing line.
    if (prize >= 0 && prize < kGamblingNoPrize && gamblingStripIndex(0, prize) >= 0) {
        for (int reel = 0; reel < 3; ++reel) stops[static_cast<std::size_t>(reel)] = gamblingStripIndex(reel, prize);
        return stops;
    }
    std::array<int, 3> symbols = {randomStripSymbol(), randomStripSymbol(), randomStripSymbol()};
    // Only one redraw is made, so the right reel can still match the left one, and the check below
    // catches that.
    if (symbols[2] == symbols[0]) symbols[2] = randomStripSymbol();
    // A losing spin never shows three equal symbols: the right reel moves on by one.
    if (symbols[0] == symbols[1] && symbols[1] == symbols[2]) {
        // Moving on from 9 skips to 11, because 10 is on no strip. Other symbols simply go up by
        // one, so 23 becomes 24.
        symbols[2] = symbols[2] == 9 ? 11 : (symbols[2] + 1) % (kGamblingNoPrize);
    }
    for (int reel = 0; reel < 3; ++reel) {
        const auto index = static_cast<std::size_t>(reel);
        stops[index] = gamblingStripIndex(reel, symbols[index]);
    }
    return stops;
}

void applyGamblingPrize(int prize) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Prizes 0 to 11 become next-game buffs with the same id, and granting them does not need the
    // player record.
    if (prize >= 0 && prize <= 11) {
        NextGameBuffs::sharedBuffs()->addBuff(prize);
        return;
    }
    // Items and coins are written to the record, so without a record nothing is granted.
    if (!record) return;
    switch (prize) {
    case 12: addItems(record->broomItems, 1, kRecordBroomItemsChanged); break;
    case 13: addItems(record->broomItems, 5, kRecordBroomItemsChanged); break;
    case 14: addItems(record->clockItems, 1, kRecordClockItemsChanged); break;
    case 15: addItems(record->clockItems, 5, kRecordClockItemsChanged); break;
    case 16: addItems(record->eyeItems, 1, kRecordEyeItemsChanged); break;
    case 17: addItems(record->eyeItems, 5, kRecordEyeItemsChanged); break;
    case 18: addItems(record->bombItems, 1, kRecordBombItemsChanged); break;
    case 19: addItems(record->bombItems, 5, kRecordBombItemsChanged); break;
    case 20: addItems(record->rebornItems, 1, kRecordRebornItemsChanged); break;
    case 21: addItems(record->rebornItems, 5, kRecordRebornItemsChanged); break;
    case 22: record->addCoins(188); break;
    case 23: record->addCoins(688); break;
    case 24: record->addCoins(88888); break;
    default: break;
    }
}

}  // namespace Brivel
