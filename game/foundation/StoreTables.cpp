/*
 * Builds the shop's rows into gStoreItems from constant tables: eleven characters, five items sold
 * singly and then as bundles, five coin packs and up to five free-coin offers. Each row gets its
 * index in gStoreItems as its row number, so a full build numbers characters 0-10, single items
 * 11-15, bundles 16-20, coin packs 21-25 and offers from 26. Texts are localised as the rows are
 * built. The clock's texts also name the seconds the player's profile gives that item, and
 * refreshItemStoreTexts can rebuild them later. The separate builders append without clearing, so
 * only buildStoreTables starts from an empty list.
 */
#include "game/foundation/StoreTables.h"

#include "game/foundation/CharacterInfo.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerTuning.h"
#include "game/foundation/StringFormat.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Brivel {

std::vector<StoreItem> gStoreItems;
int gFreeOfferCount = 5;

namespace {

// buildFreeCoinRows starts from this count on every build.
constexpr int kFreeOffers = 5;

// Pairs a character number from the character table with its price in coins; the row's place in
// kCharacterRows gives its store position.
struct CharacterRow {
    int character;
    int price;
};

// Store positions 1 to 11.
constexpr std::array<CharacterRow, 11> kCharacterRows = {{{8, 9999},
                                                          {9, 9999},
                                                          {10, 9999},
                                                          {11, 9999},
                                                          {4, 11111},
                                                          {3, 22222},
                                                          {6, 33333},
                                                          {1, 44444},
                                                          {2, 55555},
                                                          {5, 66666},
                                                          {7, 77777}}};

struct ItemRow {
    int goodsType;
    const char* icon;
    int price;
    const char* description;
};

constexpr std::array<ItemRow, 5> kItemRows = {{
    {StoreItem::kEye, "Icon_eye.png", 200, "Vaskel Sight can help you find a target"},
    {StoreItem::kClock, "Icon_clock.png", 300, "Reverse Clock can add 30s extra time"},
    {StoreItem::kBroom, "Icon_clean.png", 100, "Super Broom can clear all annoying things"},
    {StoreItem::kBomb, "Icon_bomb.png", 80, "Disturb your opponents in VS Game"},
    {StoreItem::kRestart, "Icon_heart.png", 500, "Re-challenge the level you just fail"},
}};

struct CoinRow {
    const char* icon;
    int price;
    int coins;
};

// Each pack credits `coins` and stores `price` as the purchase price; the first gives 5000 coins
// for 6.
constexpr std::array<CoinRow, 5> kCoinRows = {{{"ico_buyGold.png", 6, 5000},
                                               {"ico_buyGold2.png", 12, 11000},
                                               {"ico_buyGold3.png", 25, 23000},
                                               {"ico_buyGold4.png", 68, 68000},
                                               {"ico_buyGold5.png", 128, 130000}}};

struct OfferRow {
    const char* icon;
    const char* text;
    int goodsType;
    int coins;
};

// Read through kOfferOrder, so the shop's order is not this one.
constexpr std::array<OfferRow, 5> kOfferRows = {{
    {"more.png", "Download amazing apps! Get free coins!", StoreItem::kMoreAppsOffer, 0},
    {"follow.png", "Follow us", StoreItem::kFollowOffer, 100},
    {"rate.png", "Rate the game in App Store", StoreItem::kRateOffer, 100},
    {"share.png", "Share this fun game on Twitter", StoreItem::kShareOffer, 50},
    {"watch.png", "Watch the game trailer video", StoreItem::kTrailerOffer, 50},
}};

// The seconds the clock's wording names; the shop names the seconds the item adds instead.
constexpr const char* kClockWordingSeconds = "30";

// The order the offers are shown in; the count cuts it.
constexpr std::array<int, 5> kOfferOrder = {1, 3, 4, 0, 2};

std::string localize(const char* english) {
    return LocaleTable::sharedLocaleTable()->localize(english);
}

// Puts `number` in place of the first `wording` that stands alone (no digit either side); false
// when there is none.
bool replaceNumber(std::string& text, const std::string& wording, int number) {
    // Casting to unsigned char keeps isdigit defined for bytes above 127.
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // Searching again from at + 1 moves past a match that sits inside a longer number. For
    // example, the "30" in "300 coins" has a digit after it and is skipped.
    for (std::size_t at = text.find(wording); at != std::string::npos; at = text.find(wording, at + 1)) {
        const std::size_t end = at + wording.size();
        if ((at > 0 && digit(text[at - 1])) || (end < text.size() && digit(text[end]))) continue;
        text.replace(at, wording.size(), std::to_string(number));
        return true;
    }
    return false;
}

// The seconds the clock item adds to this player's round, as the round counts them.
int clockItemSeconds() {
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    // With no profile, the default tuning's seconds are used. The value is cast to int.
    return static_cast<int>(profile != nullptr ? profile->tuning.timeObjectSeconds : PlayerTuning().timeObjectSeconds);
}

// The row's text in the player's language. The clock's names the seconds the item adds for the
// player; a translation that does not write the wording's number gives way to the English text.
std::string itemText(const ItemRow& row) {
    std::string text = localize(row.description);
    if (row.goodsType != StoreItem::kClock) return text;
    // With 45 seconds, "Reverse Clock can add 30s extra time" becomes "Reverse Clock can add 45s
    // extra time", because the "s" after 30 is not a digit.
    if (replaceNumber(text, kClockWordingSeconds, clockItemSeconds())) return text;
    // The English text holds the standalone 30, so the replace below finds it.
    text = row.description;
    replaceNumber(text, kClockWordingSeconds, clockItemSeconds());
    return text;
}

std::string bundleText(const ItemRow& row) {
    // The bundle text is the item text, a line break, and then the localised bundle note in
    // parentheses.
    return formatString("%s\n(%s)", itemText(row), localize("Buy 5 get 1 free"));
}

void appendRow(StoreItem item) {
    // The row is numbered before the push, so the first row is 0.
    item.row = static_cast<int>(gStoreItems.size());
    gStoreItems.push_back(std::move(item));
}

}  // namespace

void buildStoreTables() {
    gStoreItems.clear();
    buildCharacterStoreRows();
    buildItemStoreRows();
    buildCoinStoreRows();
    buildFreeCoinRows();
}

void buildCharacterStoreRows() {
    for (std::size_t i = 0; i < kCharacterRows.size(); ++i) {
        const CharacterRow& row = kCharacterRows[i];
        StoreItem item;
        item.icon = formatString("small%d.png", row.character);
        // A character missing from the table still gets a row, but its three texts stay empty.
        const auto character = characterInfoTable.find(row.character);
        if (character != characterInfoTable.end()) {
            item.text1 = character->second.lines[1];
            item.text2 = character->second.lines[2];
            item.text3 = character->second.lines[3];
        }
        item.price = row.price;
        item.goodsType = StoreItem::kCharacter;
        // Store position counts from 1 in kCharacterRows order, so character 8 is position 1 and
        // character 7 is position 11.
        item.amount = static_cast<int>(i) + 1;
        appendRow(std::move(item));
    }
}

void buildItemStoreRows() {
    for (const ItemRow& row : kItemRows) {
        StoreItem item;
        item.icon = row.icon;
        item.text1 = itemText(row);
        item.price = row.price;
        item.goodsType = row.goodsType;
        item.amount = 1;
        appendRow(std::move(item));
    }
    for (const ItemRow& row : kItemRows) {
        StoreItem item;
        item.icon = row.icon;
        item.text1 = bundleText(row);
        // Six units cost the price of five, so the eye bundle costs 1000 coins.
        item.price = row.price * 5;
        item.goodsType = row.goodsType;
        item.amount = 6;
        appendRow(std::move(item));
    }
}

bool refreshItemStoreTexts() {
    bool changed = false;
    for (StoreItem& item : gStoreItems) {
        // Only clock rows are rewritten, because only the clock's text depends on the profile.
        if (item.goodsType != StoreItem::kClock) continue;
        for (const ItemRow& row : kItemRows) {
            if (row.goodsType != item.goodsType) continue;
            // The amount tells a single row (1) from a bundle row (6).
            std::string text = item.amount == 1 ? itemText(row) : bundleText(row);
            // Once changed is true it stays true; the text is assigned either way.
            changed = changed || text != item.text1;
            item.text1 = std::move(text);
        }
    }
    return changed;
}

void buildCoinStoreRows() {
    for (const CoinRow& row : kCoinRows) {
        StoreItem item;
        item.icon = row.icon;
        // The translation is a format from a data file: formatString checks it.
        item.text1 = formatString(localize("Get %d Coins").c_str(), row.coins);
        item.price = row.price;
        item.goodsType = StoreItem::kCoinPack;
        item.amount = row.coins;
        appendRow(std::move(item));
    }
}

void buildFreeCoinRows() {
    OutsideServices& services = OutsideServices::shared();
    gFreeOfferCount = kFreeOffers;  // so a second build shows as many offers as the first
    // Each switch that reports off drops one offer, which leaves 3 to 5 offers, always within
    // kOfferOrder.
    if (!services.hasFeatureA()) --gFreeOfferCount;
    if (!services.hasFeatureB()) --gFreeOfferCount;
    for (int i = 0; i < gFreeOfferCount; ++i) {
        // With 3 offers the shop shows kOfferRows 1, 3 and 4 (follow, share and watch); with 5 it
        // adds more-apps and rate.
        const OfferRow& offer =
            kOfferRows[static_cast<std::size_t>(kOfferOrder[static_cast<std::size_t>(i)])];
        StoreItem item;
        item.icon = offer.icon;
        item.text1 = localize(offer.text);
        item.price = -1;
        item.goodsType = offer.goodsType;
        item.amount = offer.coins;
        appendRow(std::move(item));
    }
}

}  // namespace Brivel
