/*
 * Pins the conversions and construction rules of the engine string object: truth value, parsing of
 * a leading number, construction from a byte buffer, equality, copying and length. The fixture
 * pushes an autorelease pool before each test and purges the pool manager after it, so the strings
 * from create and createWithData go to that pool. The table-driven tests stream each input into
 * the failure message, so a failure names the text that caused it.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"

#include <gtest/gtest.h>

using namespace engine2d;

namespace {

class StringTest : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }
};

}  // namespace

TEST_F(StringTest, BoolValueIsFalseOnlyForEmptyZeroAndFalse) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"", false},     {"0", false},   {"false", false}, {"False", true}, {"FALSE", true},
        {"00", true},    {"0.0", true},  {"1", true},      {"no", true},    {" 0", true},
    };
    // Only the exact texts "", "0" and "false" are false. The match is case-sensitive and neither
    // parses numbers nor trims spaces, so "00", "0.0" and " 0" are true.
    for (const auto& c : cases) EXPECT_EQ(CCString(c.text).boolValue(), c.expected) << '"' << c.text << '"';
}

TEST_F(StringTest, NumericValuesReadTheLeadingNumber) {
    const struct {
        const char* text;
        int intValue;
        double doubleValue;
    } cases[] = {
        {"", 0, 0.0},          {"42abc", 42, 42.0},  {"abc42", 0, 0.0},
        {"  -7", -7, -7.0},    {"2.5", 2, 2.5},      {"2.1.4h", 2, 2.1},
    };
    // Leading spaces are skipped and parsing stops at the first character that cannot continue the
    // number. Text without a leading number gives zero, and "2.1.4h" reads as 2 for the int and
    // 2.1 for the double.
    for (const auto& c : cases) {
        const CCString text(c.text);
        EXPECT_EQ(text.intValue(), c.intValue) << c.text;
        EXPECT_DOUBLE_EQ(text.doubleValue(), c.doubleValue) << c.text;
        // floatValue must equal the double result narrowed to float.
        EXPECT_FLOAT_EQ(text.floatValue(), static_cast<float>(c.doubleValue)) << c.text;
    }
}

TEST_F(StringTest, CreateWithDataStopsAtTheFirstZeroByte) {
    const unsigned char bytes[] = {'a', 'b', 0, 'c', 'd'};
    // The zero byte at index 2 ends the text, so the last two bytes are dropped and the length is
    // 2.
    CCString* string = CCString::createWithData(bytes, sizeof bytes);
    ASSERT_NE(string, nullptr);
    EXPECT_STREQ(string->getCString(), "ab");
    EXPECT_EQ(string->length(), 2u);
    // The returned string is registered with the pool exactly once.
    EXPECT_EQ(string->autoreleaseCount(), 1u);
}

TEST_F(StringTest, CreateWithDataTakesExactlyTheGivenLength) {
    const unsigned char bytes[] = {'x', 'y', 'z'};
    EXPECT_STREQ(CCString::createWithData(bytes, 2)->getCString(), "xy");
    // A zero length gives an empty string, not null. Only a null buffer yields nullptr, even with
    // a nonzero length.
    EXPECT_STREQ(CCString::createWithData(bytes, 0)->getCString(), "");
    EXPECT_EQ(CCString::createWithData(nullptr, 3), nullptr);
}

TEST_F(StringTest, EqualityNeedsAnotherStringWithTheSameText) {
    CCString text("abc");
    CCString same("abc");
    CCString other("abd");
    CCInteger number(0);
    EXPECT_TRUE(text.isEqual(&same));
    EXPECT_FALSE(text.isEqual(&other));
    // An object of another class never compares equal, and neither does nullptr.
    EXPECT_FALSE(text.isEqual(&number));
    EXPECT_FALSE(text.isEqual(nullptr));
}

TEST_F(StringTest, CopyIsADistinctStringWithTheSameText) {
    CCString* original = CCString::create("text");
    // copy returns a new object owned by the caller, with one reference and no autorelease, so it
    // must be released explicitly.
    auto* copy = static_cast<CCString*>(original->copy());
    EXPECT_NE(copy, original);
    EXPECT_STREQ(copy->getCString(), "text");
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->autoreleaseCount(), 0u);
    copy->release();
}

TEST_F(StringTest, LengthCountsBytes) {
    // Length counts bytes, so the two escaped bytes each add one, giving 3.
    EXPECT_EQ(CCString("h\xC3\xA9").length(), 3u);
    // A string constructed from a null pointer has length 0.
    EXPECT_EQ(CCString(static_cast<const char*>(nullptr)).length(), 0u);
}
