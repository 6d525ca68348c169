/*
 * Tests LocaleTable, the shared table that maps a quoted key to a quoted translation; localize
 * returns the translation, or the key itself when the key is absent. Text comes either from a file
 * in the resource archive through loadFile or directly through loadText, and each load replaces
 * everything the table held. Reading stops at lines such as a blank one, End, or one without
 * quotes. The notification texts are checked to fit this quoted syntax.
 */
#include "game/foundation/LocaleTable.h"
#include "game/foundation/LocaleTexts.h"

#include "tests/game/foundation/FoundationFixtures.h"

#include <gtest/gtest.h>

using namespace Brivel;
using namespace foundationtest;

namespace {

class LocaleTableTest : public FoundationTest {
protected:
    LocaleTable& table() { return *LocaleTable::sharedLocaleTable(); }
};

}  // namespace

TEST_F(LocaleTableTest, ReadsQuotedPairsFromTheArchiveUpToTheFirstStopLine) {
    // An = between the strings and a trailing ; are accepted, a key keeps its trailing space, a
    // repeated key keeps its first value, and the unfinished half only line adds nothing, so
    // exactly two pairs are stored.
    ScopedResourceArchive archive({{"data/chs.locale",
                                    "\"Confirm\" = \"确定\";\r\n"
                                    "\"Tiny \"  \"小小\"\r\n"
                                    "\"Confirm\" \"again\"\r\n"
                                    "\"half only\r\n"
                                    "\r\n"
                                    "\"After\" \"blank\"\n"}});
    table().loadFile("data/chs.locale");
    EXPECT_EQ(table().localize("Confirm"), "确定");
    EXPECT_EQ(table().localize("Tiny "), "小小");
    EXPECT_EQ(table().localize("After"), "After");  // the blank line ended the reading
    EXPECT_EQ(table().localize("Unknown"), "Unknown");
    EXPECT_EQ(table().size(), 2u);
}

TEST_F(LocaleTableTest, StopLinesMissingFilesAndReloading) {
    // A first line of End stops the reading at once. A line without quotes stops it too, so c,
    // which comes after one, is never stored.
    table().loadText("End\n\"a\" \"b\"\n");
    EXPECT_EQ(table().size(), 0u);
    table().loadText("\"a\" \"b\"\nno quotes here\n\"c\" \"d\"");
    EXPECT_EQ(table().localize("a"), "b");
    EXPECT_EQ(table().localize("c"), "c");
    table().loadText("\"x\" \"y\"");  // a second file replaces the first
    EXPECT_EQ(table().localize("a"), "a");
    EXPECT_EQ(table().localize("x"), "y");

    // When the archive lacks the named file, loadFile still empties the table, and a null path
    // does the same.
    ScopedResourceArchive archive({{"other.txt", "x"}});
    table().loadFile("data/chs.locale");
    EXPECT_EQ(table().size(), 0u);
    table().loadText("\"x\" \"y\"");
    table().loadFile(nullptr);
    EXPECT_EQ(table().size(), 0u);
}

TEST_F(LocaleTableTest, EachNotificationTextIsAKeyTheTableCanHoldNamingThePlayerOnce) {
    // Each text must hold no double quote, so it can sit inside a quoted key, and exactly one %,
    // which must begin %s. The text is then loaded as a key and looked up.
    for (const std::string text : kNotificationTexts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find('"'), std::string::npos);
        const std::size_t name = text.find('%');
        ASSERT_NE(name, std::string::npos);
        EXPECT_EQ(text.compare(name, 2, "%s"), 0);
        EXPECT_EQ(text.find('%', name + 1), std::string::npos);
        table().loadText("\"" + text + "\" \"Hello %s\"");
        EXPECT_EQ(table().localize(text), "Hello %s");
    }
}
