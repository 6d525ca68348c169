/*
 * Exercises formatString, a printf-style formatter that takes typed arguments such as integers, C
 * strings, std::string, floats and chars. The tests fix its rules: flags, width and precision work
 * as in printf, and any conversion it cannot fill from a matching argument stays in the output as
 * typed. Output stops at 1023 bytes, and a null format gives empty text.
 */
#include "game/foundation/StringFormat.h"

#include <gtest/gtest.h>

#include <string>

using Brivel::formatString;

TEST(StringFormat, FormatsTheConversionsTheGameUses) {
    const std::string name = "Ann";
    EXPECT_EQ(formatString("%d", 42), "42");
    EXPECT_EQ(formatString("small%d.png", 7), "small7.png");
    EXPECT_EQ(formatString("%s_%d", "P3", 12), "P3_12");
    EXPECT_EQ(formatString("%s%s", name, std::string("!")), "Ann!");
    EXPECT_EQ(formatString("%f", 0.5f), "0.500000");
    EXPECT_EQ(formatString("-%cs", 'x'), "-xs");
    // 2.25 is exact in binary, so the tie in "%5.1f" rounds to even and prints "2.2", padded to
    // five columns.
    EXPECT_EQ(formatString("%02d:%-4s|%5.1f|%x", 5, "ab", 2.25, 255), "05:ab  |  2.2|ff");
    EXPECT_EQ(formatString("100%% sure"), "100% sure");
    // The int -1 comes out as 2^64-1, so "%u" reads the value as a 64-bit unsigned number.
    EXPECT_EQ(formatString("%u", -1), "18446744073709551615");
}

TEST(StringFormat, HostileFormatsPrintLiterally) {
    const struct {
        const char* format;
        std::string expected;
    } cases[] = {
        {"%n", "%n"},
        {"a%nb", "a%nb"},
        {"%s%s%s", "%s%s%s"},            // no arguments at all
        {"%d %s", "%d %s"},
        {"%*d", "%*d"},
        {"%99999d", "%99999d"},          // a width longer than the buffer can hold
        {"up 50%", "up 50%"},
        {"buy %@ successfully!!", "buy %@ successfully!!"},
        {"%", "%"},
        {"%l", "%l"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatString(c.format), c.expected) << c.format;
    }
}

TEST(StringFormat, ArgumentsOfTheWrongKindOrMissingLeaveTheConversionLiteral) {
    EXPECT_EQ(formatString("%s", 12), "%s");
    EXPECT_EQ(formatString("%d", "text"), "%d");
    EXPECT_EQ(formatString("%d and %d", 1), "1 and %d");
    EXPECT_EQ(formatString("%s%s%s", "a"), "a%s%s");
    EXPECT_EQ(formatString("%d", 3, "unused"), "3");
    EXPECT_EQ(formatString("%.1f", 2), "2.0");  // an integer is a number too
    EXPECT_EQ(formatString("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(StringFormat, OutputIsCutAfter1023Bytes) {
    const std::string longText(2000, 'x');
    EXPECT_EQ(formatString(longText.c_str()), std::string(1023, 'x'));
    EXPECT_EQ(formatString("%s", longText), std::string(1023, 'x'));
    // The "ab" prefix takes two of the 1023 bytes, leaving room for 1021 characters of the
    // argument.
    EXPECT_EQ(formatString("ab%s", longText).size(), 1023u);
    EXPECT_EQ(formatString("%2000d", 1).size(), 1023u);
    EXPECT_EQ(formatString("%.3s|%5s", "abcdef", "ab"), "abc|   ab");
}

TEST(StringFormat, NullFormatGivesEmptyText) {
    EXPECT_EQ(formatString(nullptr, 1), "");
}
