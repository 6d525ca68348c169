/*
 * Checks buildStoreTables, which refills the global gStoreItems and gFreeOfferCount from character
 * records, the shared LocaleTable and two switches set on a CallRecorder. Rows come in blocks of
 * 11 characters, 10 items, 5 coin packs and the offers, and each row's row field is its index.
 * Texts are looked up by their English wording and fall back to it; numbers in them are filled in
 * after lookup. The fixture's TearDown restores both globals, so one test's build never shows in
 * the next.
 */
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/StoreTables.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/CallRecorder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Brivel;
using namespace foundationtest;

namespace {

class StoreTablesTest : public FoundationTest {
protected:
    void TearDown() override {
        gStoreItems.clear();
        // Five is the count restored between tests; builds set it to the number of offer rows, 3
        // or 5 here.
        gFreeOfferCount = 5;
        FoundationTest::TearDown();
    }
    testsupport::CallRecorder services_;
};

}  // namespace

TEST_F(StoreTablesTest, RowsInOrderWithEnglishTextsWithoutALocaleTable) {
    // Character 8's name line is followed by the three texts of row 0; its fifth line is not
    // shown.
    loadCharacterText("8\nHoot\nThe owl\nsees far\nat night\nextra\n");
    buildStoreTables();
    ASSERT_EQ(gStoreItems.size(), 11u + 5u + 5u + 5u + 3u);
    for (std::size_t i = 0; i < gStoreItems.size(); ++i) EXPECT_EQ(gStoreItems[i].row, static_cast<int>(i));
    // Three offers without the switches, so three free offers.
    EXPECT_EQ(gFreeOfferCount, 3);

    const StoreItem& owl = gStoreItems[0];
    EXPECT_EQ(owl.icon, "small8.png");
    EXPECT_EQ(owl.text1, "The owl");
    EXPECT_EQ(owl.text2, "sees far");
    EXPECT_EQ(owl.text3, "at night");
    EXPECT_EQ(owl.price, 9999);
    EXPECT_EQ(owl.goodsType, StoreItem::kCharacter);
    EXPECT_EQ(owl.amount, 1);
    EXPECT_EQ(gStoreItems[10].icon, "small7.png");
    EXPECT_EQ(gStoreItems[10].price, 77777);
    EXPECT_EQ(gStoreItems[10].amount, 11);
    // Row 1's character has no record, so its texts stay empty.
    EXPECT_EQ(gStoreItems[1].text1, "");  // a character without a record

    const StoreItem& eye = gStoreItems[11];
    EXPECT_EQ(eye.icon, "Icon_eye.png");
    EXPECT_EQ(eye.text1, "Vaskel Sight can help you find a target");
    EXPECT_EQ(eye.price, 200);
    EXPECT_EQ(eye.amount, 1);
    const StoreItem& eyes = gStoreItems[16];
    EXPECT_EQ(eyes.goodsType, StoreItem::kEye);
    EXPECT_EQ(eyes.price, 1000);
    EXPECT_EQ(eyes.amount, 6);
    // A bundle's text is its item's text plus the "Buy 5 get 1 free" line, here untranslated.
    EXPECT_EQ(eyes.text1, "Vaskel Sight can help you find a target\n(Buy 5 get 1 free)");
    EXPECT_EQ(gStoreItems[20].goodsType, StoreItem::kRestart);
    EXPECT_EQ(gStoreItems[20].price, 2500);

    const StoreItem& tier2 = gStoreItems[23];
    EXPECT_EQ(tier2.icon, "ico_buyGold3.png");
    EXPECT_EQ(tier2.price, 25);
    EXPECT_EQ(tier2.amount, 23000);
    EXPECT_EQ(tier2.text1, "Get 23000 Coins");
    EXPECT_EQ(tier2.goodsType, StoreItem::kCoinPack);

    const int offers[][2] = {{StoreItem::kFollowOffer, 100}, {StoreItem::kShareOffer, 50},
                             {StoreItem::kTrailerOffer, 50}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gStoreItems[26 + i].goodsType, offers[i][0]);
        EXPECT_EQ(gStoreItems[26 + i].amount, offers[i][1]);
        // Offers carry price -1 and their own amount.
        EXPECT_EQ(gStoreItems[26 + i].price, -1);
    }
    EXPECT_EQ(gStoreItems[26].text1, "Follow us");
    EXPECT_EQ(gStoreItems[28].icon, "watch.png");

    // The rebuild replaces the rows instead of appending to them.
    buildStoreTables();  // a second build shows the same rows
    EXPECT_EQ(gStoreItems.size(), 29u);
}

// The clock's rows name the seconds the clock adds (20 without a profile's skills) where the
// wording says 30, in the player's language when its text writes that number, else in English;
// other numbers of the text stay.
TEST_F(StoreTablesTest, TheClockRowsNameTheSecondsTheItemAdds) {
    struct Case {
        const char* translation;  // of the clock's text; none: the English text
        const char* shown;
    };
    // A 30 inside a longer number, as in 300 or 130, stays; a translation without 30 falls back to
    // the English text.
    const Case cases[] = {
        {nullptr, "Reverse Clock can add 20s extra time"},
        {"30s! Reverse Clock, 300 coins well spent", "20s! Reverse Clock, 300 coins well spent"},
        {"Reverse Clock: 130 or 30 seconds more", "Reverse Clock: 130 or 20 seconds more"},
        {"Reverse Clock adds thirty seconds", "Reverse Clock can add 20s extra time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case loads a fresh locale text; bundle row 17 shows the "5+1" translation.
        std::string locale = "\"Buy 5 get 1 free\" \"5+1\"\n";
        if (c.translation) {
            locale += std::string("\"Reverse Clock can add 30s extra time\" \"") + c.translation + "\"\n";
        }
        LocaleTable::sharedLocaleTable()->loadText(locale);
        buildStoreTables();
        ASSERT_EQ(gStoreItems[12].goodsType, StoreItem::kClock);
        EXPECT_EQ(gStoreItems[12].text1, c.shown);
        EXPECT_EQ(gStoreItems[17].text1, std::string(c.shown) + "\n(5+1)");
        EXPECT_FALSE(refreshItemStoreTexts()) << "nothing changed since the build";
    }
}

TEST_F(StoreTablesTest, SwitchesOnShowMoreOffersAndTextsAreLocalised) {
    // Both switches add an offer row each, at 29 and 30, and raise the free offer count to 5.
    services_.featureA = true;
    services_.featureB = true;
    LocaleTable::sharedLocaleTable()->loadText(
        "\"Get %d Coins\" \"%d coins %s%n%d\"\n\"Follow us\" \"Folgen\"\n\"Buy 5 get 1 free\" \"5+1\"\n");
    buildStoreTables();
    ASSERT_EQ(gStoreItems.size(), 31u);
    EXPECT_EQ(gFreeOfferCount, 5);
    EXPECT_EQ(gStoreItems[26].text1, "Folgen");
    EXPECT_EQ(gStoreItems[29].goodsType, StoreItem::kMoreAppsOffer);
    EXPECT_EQ(gStoreItems[30].goodsType, StoreItem::kRateOffer);
    // A translated format with directives it was not given prints them as they stand.
    EXPECT_EQ(gStoreItems[21].text1, "5000 coins %s%n%d");
    // The disturb item has no translation, but its bundle suffix does.
    EXPECT_EQ(gStoreItems[19].text1, "Disturb your opponents in VS Game\n(5+1)");
}
