/*
 * Pins down how the dictionary answers each kind of JSON value through every getter, including the
 * integer limits, array indexing and non-object roots. It also checks that sub-dictionaries and
 * the strings they return stay valid after their parent is parsed again or destroyed. Failed or
 * empty parses must clear what was held and leave a single-line error. Further tests cover nesting
 * depth, comments and text that has no terminator.
 */
#include "engine/extension/CCJsonDictionary.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using engine2d::extension::CCJsonDictionary;

namespace {

// One member of each kind, plus numbers at and just past the 32-bit integer limits, so each
// getter's conversion edges are covered.
constexpr const char* kDocument = R"({
    "null": null, "int": 7, "negative": -3, "big": 4000000000, "huge": 1e12,
    "real": 2.9, "negativeReal": -2.9, "digits": "12", "true": true, "false": false,
    "array": [1, "a", null, {"k": 1}, [2]], "object": {"k": 1, "j": 2},
    "intMin": -2147483648, "intMax": 2147483647, "justBelowMax": 2147483647.9, "pastMax": 2147483648.0
})";

// A failed parse is reported through EXPECT, and the dictionary is still returned, so the caller
// goes on with a failed state instead of aborting.
std::unique_ptr<CCJsonDictionary> parsed(const char* text) {
    auto dictionary = std::make_unique<CCJsonDictionary>();
    EXPECT_TRUE(dictionary->parse(text)) << dictionary->getParseError();
    return dictionary;
}

// The defaults are chosen so that none could be a real answer; the bool getter gets true because
// false is a genuine value.
void expectAllDefaults(const CCJsonDictionary& dictionary, const char* key) {
    EXPECT_EQ(dictionary.getIntValue(key, -1), -1) << key;
    EXPECT_EQ(dictionary.getFloatValue(key, -1.5), -1.5) << key;
    EXPECT_EQ(dictionary.getStringValue(key), nullptr) << key;
    EXPECT_TRUE(dictionary.getBoolValue(key, true)) << key;
    EXPECT_EQ(dictionary.getSubDictionary(key), nullptr) << key;
    EXPECT_EQ(dictionary.getArrayItemCount(key), 0) << key;
    EXPECT_EQ(dictionary.getStringValueFromArray(key, 0), nullptr) << key;
    EXPECT_EQ(dictionary.getSubDictionaryFromArray(key, 0), nullptr) << key;
    EXPECT_FALSE(dictionary.hasKey(key)) << key;
}

// What every getter answers for one member; the defaults given are -1, -1.5 and false.
struct MemberCase {
    const char* key;
    int intValue;
    double floatValue;
    const char* stringValue;
    bool boolValue;
    bool subDictionary;
    int itemCount;
    bool present;
};

// Each MemberCase runs as its own test, named by its key.
class JsonDictionaryMember : public ::testing::TestWithParam<MemberCase> {};

TEST_P(JsonDictionaryMember, AnswersByKindWithDefaultsForTheWrongKind) {
    CCJsonDictionary dictionary;
    ASSERT_TRUE(dictionary.parse(kDocument)) << dictionary.getParseError();
    const MemberCase& c = GetParam();
    EXPECT_EQ(dictionary.getIntValue(c.key, -1), c.intValue);
    EXPECT_DOUBLE_EQ(dictionary.getFloatValue(c.key, -1.5), c.floatValue);
    if (c.stringValue) {
        EXPECT_STREQ(dictionary.getStringValue(c.key), c.stringValue);
    } else {
        EXPECT_EQ(dictionary.getStringValue(c.key), nullptr);
    }
    EXPECT_EQ(dictionary.getBoolValue(c.key, false), c.boolValue);
    EXPECT_EQ(dictionary.getSubDictionary(c.key) != nullptr, c.subDictionary);
    EXPECT_EQ(dictionary.getArrayItemCount(c.key), c.itemCount);
    EXPECT_EQ(dictionary.hasKey(c.key), c.present);
}

// Worked cases: 4000000000 exceeds int, so the int getter gives -1 while the float getter gives
// the value; 2.9 and -2.9 become 2 and -2, truncated toward zero; 2147483647.9 still gives INT_MAX
// but 2147483648.0 gives the default; "12" stays a string; true reads as 1 and 1.0; null, arrays
// and objects count as sub-dictionaries, with null counting zero items and an object counting its
// members.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JsonDictionaryMember,
    ::testing::Values(MemberCase{"missing", -1, -1.5, nullptr, false, false, 0, false},
                      MemberCase{"null", -1, -1.5, nullptr, false, true, 0, true},
                      MemberCase{"int", 7, 7.0, nullptr, false, false, 0, true},
                      MemberCase{"negative", -3, -3.0, nullptr, false, false, 0, true},
                      MemberCase{"big", -1, 4000000000.0, nullptr, false, false, 0, true},
                      MemberCase{"huge", -1, 1e12, nullptr, false, false, 0, true},
                      MemberCase{"real", 2, 2.9, nullptr, false, false, 0, true},
                      MemberCase{"negativeReal", -2, -2.9, nullptr, false, false, 0, true},
                      MemberCase{"digits", -1, -1.5, "12", false, false, 0, true},
                      MemberCase{"true", 1, 1.0, nullptr, true, false, 0, true},
                      MemberCase{"false", 0, 0.0, nullptr, false, false, 0, true},
                      MemberCase{"array", -1, -1.5, nullptr, false, true, 5, true},
                      MemberCase{"object", -1, -1.5, nullptr, false, true, 2, true},
                      MemberCase{"intMin", INT_MIN, -2147483648.0, nullptr, false, false, 0, true},
                      MemberCase{"intMax", INT_MAX, 2147483647.0, nullptr, false, false, 0, true},
                      MemberCase{"justBelowMax", INT_MAX, 2147483647.9, nullptr, false, false, 0, true},
                      MemberCase{"pastMax", -1, 2147483648.0, nullptr, false, false, 0, true}),
    [](const ::testing::TestParamInfo<MemberCase>& caseInfo) { return std::string(caseInfo.param.key); });

// Only a real false overrides a true default; a number never reads as a bool.
TEST(JsonDictionary, FalseIsReadAsFalseWhateverTheDefault) {
    const auto dictionary = parsed(kDocument);
    EXPECT_FALSE(dictionary->getBoolValue("false", true));
    EXPECT_TRUE(dictionary->getBoolValue("int", true));  // numbers answer the default
    EXPECT_FALSE(dictionary->getBoolValue("int", false));
}

TEST(JsonDictionary, ArrayElementsByIndex) {
    const auto owned = parsed(kDocument);
    const CCJsonDictionary& dictionary = *owned;
    EXPECT_EQ(dictionary.getStringValueFromArray("array", 0), nullptr);  // a number
    EXPECT_STREQ(dictionary.getStringValueFromArray("array", 1), "a");
    EXPECT_EQ(dictionary.getSubDictionaryFromArray("array", 0), nullptr);
    EXPECT_EQ(dictionary.getSubDictionaryFromArray("array", 1), nullptr);

    // A null element still yields a sub-dictionary, and that sub-dictionary answers defaults for
    // every key.
    const std::unique_ptr<CCJsonDictionary> null = dictionary.getSubDictionaryFromArray("array", 2);
    ASSERT_NE(null, nullptr);
    expectAllDefaults(*null, "k");
    const std::unique_ptr<CCJsonDictionary> object = dictionary.getSubDictionaryFromArray("array", 3);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getIntValue("k", -1), 1);
    // A nested array element also yields a non-null sub-dictionary.
    EXPECT_NE(dictionary.getSubDictionaryFromArray("array", 4), nullptr);

    // Indices past the end, negative ones and both int extremes must all return null without
    // reading outside the array.
    for (int index : {5, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(dictionary.getStringValueFromArray("array", index), nullptr) << index;
        EXPECT_EQ(dictionary.getSubDictionaryFromArray("array", index), nullptr) << index;
    }
    // Only arrays are indexed.
    EXPECT_EQ(dictionary.getSubDictionaryFromArray("object", 0), nullptr);
    EXPECT_EQ(dictionary.getStringValueFromArray("digits", 0), nullptr);
    EXPECT_EQ(dictionary.getSubDictionaryFromArray("null", 0), nullptr);
}

// The test requires both the sub-dictionary and a string pointer taken from it to stay readable
// after the parent parses new text and is then destroyed, so each sub-dictionary must keep its own
// data alive.
TEST(JsonDictionary, SubDictionariesOutliveTheirParentAndItsNextParse) {
    auto parent = std::make_unique<CCJsonDictionary>();
    ASSERT_TRUE(parent->parse(R"({"bone": {"name": "arm", "x": 1.5}})"));
    const std::unique_ptr<CCJsonDictionary> bone = parent->getSubDictionary("bone");
    ASSERT_NE(bone, nullptr);
    const char* name = bone->getStringValue("name");
    ASSERT_TRUE(parent->parse(R"({"bone": {"name": "leg"}})"));
    EXPECT_STREQ(parent->getSubDictionary("bone")->getStringValue("name"), "leg");
    parent.reset();
    EXPECT_STREQ(name, "arm");
    EXPECT_STREQ(bone->getStringValue("name"), "arm");
    EXPECT_DOUBLE_EQ(bone->getFloatValue("x", 0.0), 1.5);

    // A sub-dictionary parsed again holds only its new text.
    ASSERT_TRUE(bone->parse(R"({"y": 2})"));
    EXPECT_FALSE(bone->hasKey("x"));
    EXPECT_EQ(bone->getIntValue("y", 0), 2);
}

TEST(JsonDictionary, ARootThatIsNoObjectAnswersDefaults) {
    for (const char* text : {"[1, 2]", "5", "\"text\"", "true", "null"}) {
        const auto dictionary = parsed(text);
        expectAllDefaults(*dictionary, "0");
        // A null key must also answer defaults and must not be dereferenced.
        expectAllDefaults(*dictionary, nullptr);
    }
}

TEST(JsonDictionary, NoTextLeavesEveryGetterAtItsDefault) {
    CCJsonDictionary dictionary;
    ASSERT_TRUE(dictionary.parse(kDocument));
    // A null text fails and also drops the previously parsed document; the empty text behaves the
    // same and sets an error.
    EXPECT_FALSE(dictionary.parse(nullptr));
    expectAllDefaults(dictionary, "int");
    ASSERT_TRUE(dictionary.parse(kDocument));
    EXPECT_FALSE(dictionary.parse(""));
    expectAllDefaults(dictionary, "int");
    EXPECT_FALSE(dictionary.getParseError().empty());
}

TEST(JsonDictionary, AFailedParseKeepsNothingOfThePartialDocument) {
    CCJsonDictionary dictionary;
    EXPECT_FALSE(dictionary.parse(R"({"a": 1, "b": [1, 2)"));
    expectAllDefaults(dictionary, "a");
    const std::string& error = dictionary.getParseError();
    EXPECT_FALSE(error.empty());
    // The error message must be a single line.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(JsonDictionary, NestingPastTheLimitIsAParseFailure) {
    // 100000 nested brackets must fail with an error rather than exhaust the stack, while 500
    // levels parse; the outer array under a then holds exactly one element, the next array down.
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    CCJsonDictionary dictionary;
    EXPECT_FALSE(dictionary.parse(tooDeep.c_str()));
    EXPECT_FALSE(dictionary.getParseError().empty());

    const std::string deep = "{\"a\":" + std::string(500, '[') + std::string(500, ']') + "}";
    EXPECT_TRUE(dictionary.parse(deep.c_str())) << dictionary.getParseError();
    EXPECT_EQ(dictionary.getArrayItemCount("a"), 1);
}

TEST(JsonDictionary, CommentsAreAllowedAndTextNeedsNoTerminator) {
    CCJsonDictionary dictionary;
    // Both line and block comments are skipped.
    ASSERT_TRUE(dictionary.parse("{ // the editor writes none, people do\n \"a\": 1 /* one */ }"));
    EXPECT_EQ(dictionary.getIntValue("a", 0), 1);

    const std::string text = R"({"b": 2})";
    const std::vector<char> bytes(text.begin(), text.end());  // exactly sized: no zero after it
    // The vector holds no zero after the text, so the parse must stop at the length given;
    // afterwards a is gone because each parse replaces the whole document.
    ASSERT_TRUE(dictionary.parse(bytes.data(), bytes.size()));
    EXPECT_EQ(dictionary.getIntValue("b", 0), 2);
    EXPECT_FALSE(dictionary.hasKey("a"));
}

}  // namespace
