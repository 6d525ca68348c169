/*
 * Checks that the shared helper is one instance that answers zero, false or null for a null
 * dictionary, and otherwise forwards to the dictionary's getters with zero, false or null as the
 * default.
 */
#include "engine/extension/CCJsonDictionaryHelper.h"

#include <gtest/gtest.h>

using engine2d::extension::CCJsonDictionary;
using engine2d::extension::CCJsonDictionaryHelper;

TEST(JsonDictionaryHelper, ANullDictionaryAnswersNothing) {
    const CCJsonDictionaryHelper* helper = CCJsonDictionaryHelper::sharedHelper();
    // Two calls must return the same pointer.
    EXPECT_EQ(helper, CCJsonDictionaryHelper::sharedHelper());
    // Every getter is given a null dictionary, and none may dereference it.
    EXPECT_EQ(helper->getSubDictionary(nullptr, "a"), nullptr);
    EXPECT_EQ(helper->getIntValue(nullptr, "a"), 0);
    EXPECT_EQ(helper->getFloatValue(nullptr, "a"), 0.0f);
    EXPECT_EQ(helper->getStringValue(nullptr, "a"), nullptr);
    EXPECT_FALSE(helper->getBoolValue(nullptr, "a"));
    EXPECT_EQ(helper->getArrayItemCount(nullptr, "a"), 0);
    EXPECT_EQ(helper->getStringValueFromArray(nullptr, "a", 0), nullptr);
    EXPECT_EQ(helper->getSubDictionaryFromArray(nullptr, "a", 0), nullptr);
    EXPECT_FALSE(helper->hasKey(nullptr, "a"));
}

TEST(JsonDictionaryHelper, ForwardsWithZeroDefaults) {
    CCJsonDictionary dictionary;
    ASSERT_TRUE(dictionary.parse(R"({"i": 3, "f": 2.9, "s": "x", "b": true, "l": ["y", {"k": 4}], "o": {"k": 5}})"));
    const CCJsonDictionaryHelper* helper = CCJsonDictionaryHelper::sharedHelper();
    EXPECT_EQ(helper->getIntValue(&dictionary, "i"), 3);
    EXPECT_EQ(helper->getIntValue(&dictionary, "missing"), 0);
    // The double 2.9 narrowed to float compares equal to the literal 2.9f.
    EXPECT_EQ(helper->getFloatValue(&dictionary, "f"), 2.9f);
    // A string asked for as a float yields the zero default, not a conversion.
    EXPECT_EQ(helper->getFloatValue(&dictionary, "s"), 0.0f);
    EXPECT_STREQ(helper->getStringValue(&dictionary, "s"), "x");
    EXPECT_TRUE(helper->getBoolValue(&dictionary, "b"));
    // A number asked for as a bool yields the false default, as the dictionary itself does.
    EXPECT_FALSE(helper->getBoolValue(&dictionary, "i"));
    EXPECT_EQ(helper->getArrayItemCount(&dictionary, "l"), 2);
    EXPECT_STREQ(helper->getStringValueFromArray(&dictionary, "l", 0), "y");
    // Sub-dictionaries come back as owning smart pointers, and .get() passes the raw pointer back
    // to the helper.
    const auto element = helper->getSubDictionaryFromArray(&dictionary, "l", 1);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(helper->getIntValue(element.get(), "k"), 4);
    const auto object = helper->getSubDictionary(&dictionary, "o");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(helper->getIntValue(object.get(), "k"), 5);
    EXPECT_TRUE(helper->hasKey(&dictionary, "o"));
}
