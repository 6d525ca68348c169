/*
 * Tests the reference-counted dictionary, whose key type is fixed as string or integer by the
 * first key stored. It checks retains and releases on set, replace and remove, insertion-ordered
 * iteration, key truncation, string lookups, removal during a walk, and deep copy. The fixture
 * owns one dictionary made with new and releases it in TearDown, unless a test has already done so
 * and nulled the pointer. TrackedObject logs names on destruction, so release order can be read
 * from the log, and keys() collects string keys in iteration order.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"
#include "tests/support/TrackedObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using testsupport::TrackedObject;

namespace {

class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCPoolManager::sharedPoolManager()->push();
        dict = new CCDictionary();
    }
    void TearDown() override {
        // A test that releases the dictionary itself sets dict to null, so it is not released a
        // second time.
        if (dict) dict->release();
        CCPoolManager::purgePoolManager();
    }

    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        // Iteration yields elements in insertion order, and a replaced key moves to the end.
        for (CCDictElement* element : *dict) result.push_back(element->getStrKey());
        return result;
    }

    CCDictionary* dict = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DictionaryTest, NewDictionaryIsEmptyAndAnswersNull) {
    EXPECT_EQ(dict->count(), 0u);
    // No key type is chosen until the first setObject.
    EXPECT_EQ(dict->getKeyType(), CCDictionaryKeyType::Unknown);
    EXPECT_EQ(dict->objectForKey("a"), nullptr);
    EXPECT_EQ(dict->objectForKey(1), nullptr);
    EXPECT_EQ(dict->begin(), dict->end());
    dict->removeObjectForKey("a");
    dict->removeObjectForKey(1);
    EXPECT_EQ(dict->count(), 0u);
}

TEST_F(DictionaryTest, FirstStringKeyFixesTheKeyTypeForGood) {
    auto* value = new CCObject();
    dict->setObject(value, "a");
    EXPECT_EQ(dict->getKeyType(), CCDictionaryKeyType::String);
    EXPECT_EQ(dict->objectForKey("a"), value);
    // An integer lookup on a string-keyed dictionary answers null.
    EXPECT_EQ(dict->objectForKey(1), nullptr);
    EXPECT_EQ(value->retainCount(), 2u);

    dict->removeAllObjects();
    // Emptying the dictionary keeps its key type fixed.
    EXPECT_EQ(dict->getKeyType(), CCDictionaryKeyType::String);
    EXPECT_EQ(value->retainCount(), 1u);
    value->release();
}

TEST_F(DictionaryTest, IntegerKeysStoreLookUpAndRemove) {
    auto* value = new CCObject();
    dict->setObject(value, -7);
    EXPECT_EQ(dict->getKeyType(), CCDictionaryKeyType::Integer);
    EXPECT_EQ(dict->objectForKey(-7), value);
    // A lookup with the other key type misses, even when the text matches.
    EXPECT_EQ(dict->objectForKey("-7"), nullptr);
    CCDictElement* element = *dict->begin();
    EXPECT_EQ(element->getIntKey(), -7);
    // An integer-keyed element answers an empty string for its string key.
    EXPECT_STREQ(element->getStrKey(), "");

    dict->removeObjectForKey(-7);
    EXPECT_EQ(dict->objectForKey(-7), nullptr);
    EXPECT_EQ(dict->count(), 0u);
    EXPECT_EQ(value->retainCount(), 1u);
    value->release();
}

TEST_F(DictionaryTest, ReplacingAKeyMovesItToTheEndAndReleasesTheOldValueOnce) {
    auto* x = new TrackedObject(&log, "x");
    auto* y = new TrackedObject(&log, "y");
    auto* z = new TrackedObject(&log, "z");
    dict->setObject(x, "A");
    dict->setObject(y, "B");
    x->release();
    y->release();

    // Replacing A releases x, which had only the dictionary's reference, so x is destroyed and
    // logged, and A moves after B.
    dict->setObject(z, "A");
    EXPECT_EQ(log, std::vector<std::string>{"x"});
    EXPECT_EQ(keys(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(dict->objectForKey("A"), z);
    EXPECT_EQ(z->retainCount(), 2u);
    z->release();
}

TEST_F(DictionaryTest, IntegerKeyReplacementAlsoMovesToTheEnd) {
    auto* x = new CCObject();
    auto* y = new CCObject();
    auto* z = new CCObject();
    dict->setObject(x, 1);
    dict->setObject(y, 2);
    x->retain();
    dict->setObject(z, 1);
    EXPECT_EQ(x->retainCount(), 2u);  // the caller's two references; the dictionary's is gone
    std::vector<int> order;
    for (CCDictElement* element : *dict) order.push_back(element->getIntKey());
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    // x is released twice, for new and for retain; y and z once each, and the dictionary keeps its
    // own references until TearDown.
    for (CCObject* object : {x, x, y, z}) object->release();
}

TEST_F(DictionaryTest, SettingAKeyToItsOwnValueChangesNothing) {
    auto* a = new CCObject();
    auto* b = new CCObject();
    dict->setObject(a, "a");
    dict->setObject(b, "b");
    // Setting the same value under the same key keeps one retain and the original order.
    dict->setObject(a, "a");
    EXPECT_EQ(a->retainCount(), 2u);
    EXPECT_EQ(keys(), (std::vector<std::string>{"a", "b"}));
    a->release();
    b->release();
}

TEST_F(DictionaryTest, LongKeysKeepTheirLast256BytesAndStayReachable) {
    std::string longKey;
    for (int i = 0; i < 300; ++i) longKey += static_cast<char>('a' + i % 26);
    // substr(44) keeps the last 256 of the 300 characters.
    const std::string tail = longKey.substr(44);
    auto* first = new CCObject();
    auto* second = new CCObject();

    dict->setObject(first, longKey);
    EXPECT_EQ(keys(), std::vector<std::string>{tail});
    EXPECT_EQ(dict->objectForKey(tail), first);
    // The full key and the kept tail reach the same element.
    EXPECT_EQ(dict->objectForKey(longKey), first);

    // Setting with the full key again replaces the value instead of adding an element, so the
    // count stays 1.
    dict->setObject(second, longKey);
    EXPECT_EQ(dict->count(), 1u);
    EXPECT_EQ(dict->objectForKey(tail), second);

    dict->removeObjectForKey(longKey);
    EXPECT_EQ(dict->count(), 0u);
    first->release();
    second->release();
}

TEST_F(DictionaryTest, ValueForKeyAnswersOnlyStrings) {
    // Values from create() are autoreleased, and the dictionary's retains keep them alive.
    dict->setObject(CCString::create("text"), "string");
    dict->setObject(CCInteger::create(5), "number");

    EXPECT_STREQ(dict->valueForKey("string")->getCString(), "text");
    for (const char* key : {"number", "absent"}) {
        // Non-string values and absent keys give an empty string rather than null, so the result
        // can be read without a null check.
        CCString* value = dict->valueForKey(key);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(value->length(), 0u) << key;
    }
}

TEST_F(DictionaryTest, RemoveAllObjectsReleasesInInsertionOrder) {
    for (const char* name : {"c", "a", "b"}) {
        auto* object = new TrackedObject(&log, name);
        dict->setObject(object, name);
        object->release();
    }
    dict->removeAllObjects();
    // Releases follow insertion order, not key order.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(dict->count(), 0u);
}

TEST_F(DictionaryTest, DestroyingTheDictionaryReleasesEveryValue) {
    auto* object = new TrackedObject(&log, "kept");
    dict->setObject(object, 3);
    object->release();
    // The dictionary held the only reference to the value, so destroying the dictionary logs it.
    dict->release();
    dict = nullptr;
    EXPECT_EQ(log, std::vector<std::string>{"kept"});
}

TEST_F(DictionaryTest, RemovingAnAbsentKeyLeavesTheRestAlone) {
    auto* object = new CCObject();
    dict->setObject(object, "a");
    dict->removeObjectForKey("b");
    EXPECT_EQ(dict->count(), 1u);
    EXPECT_EQ(object->retainCount(), 2u);
    object->release();
}

TEST_F(DictionaryTest, WalkMayRemoveTheElementItIsVisiting) {
    for (int i = 0; i < 5; ++i) {
        auto* object = new CCInteger(i);
        dict->setObject(object, std::to_string(i));
        object->release();
    }
    std::vector<std::string> visited;
    // Removing the element being visited does not break the walk: every key is still visited, and
    // only the odd values remain.
    for (CCDictElement* element : *dict) {
        visited.push_back(element->getStrKey());
        if (static_cast<CCInteger*>(element->getObject())->getValue() % 2 == 0) {
            dict->removeObjectForKey(element->getStrKey());
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(keys(), (std::vector<std::string>{"1", "3"}));
}

TEST_F(DictionaryTest, ReplacingWithTheElementsOwnKeyTextIsSafe) {
    auto* first = new CCObject();
    auto* second = new CCObject();
    dict->setObject(first, "key");
    CCDictElement* element = *dict->begin();
    dict->setObject(second, element->getStrKey());  // the key text lives in the replaced element
    EXPECT_EQ(keys(), std::vector<std::string>{"key"});
    EXPECT_EQ(dict->objectForKey("key"), second);
    first->release();
    second->release();
}

TEST_F(DictionaryTest, CopyHoldsCopiesOfTheValuesUnderTheSameKeysInOrder) {
    auto* b = new CCString("bee");
    auto* a = new CCString("ay");
    dict->setObject(b, "b");
    dict->setObject(a, "a");

    // copy() answers an owned, not autoreleased, dictionary holding copies of each value in the
    // same key order.
    auto* copy = static_cast<CCDictionary*>(dict->copy());
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->autoreleaseCount(), 0u);
    std::vector<std::string> order;
    for (CCDictElement* element : *copy) order.push_back(element->getStrKey());
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    auto* copiedA = static_cast<CCString*>(copy->objectForKey("a"));
    EXPECT_NE(copiedA, a);
    EXPECT_TRUE(copiedA->isEqual(a));
    EXPECT_EQ(copiedA->retainCount(), 1u);
    // The count of 2 for a, its own plus the original dictionary's, shows the copy did not retain
    // it.
    EXPECT_EQ(a->retainCount(), 2u);
    copy->release();
    a->release();
    // a and b are still held by dict, which TearDown releases.
    b->release();
}

TEST_F(DictionaryTest, CopyOfIntegerKeyedAndEmptyDictionaries) {
    auto* value = new CCString("v");
    dict->setObject(value, 9);
    value->release();
    auto* copy = static_cast<CCDictionary*>(dict->copy());
    EXPECT_EQ(copy->getKeyType(), CCDictionaryKeyType::Integer);
    EXPECT_STREQ(static_cast<CCString*>(copy->objectForKey(9))->getCString(), "v");
    copy->release();

    auto* empty = new CCDictionary();
    auto* emptyCopy = static_cast<CCDictionary*>(empty->copy());
    EXPECT_EQ(emptyCopy->count(), 0u);
    // The copy of an empty dictionary keeps the Unknown key type.
    EXPECT_EQ(emptyCopy->getKeyType(), CCDictionaryKeyType::Unknown);
    emptyCopy->release();
    empty->release();
}

TEST_F(DictionaryTest, CreateAutoreleases) {
    CCDictionary* created = CCDictionary::create();
    // create gives one reference, owned by the autorelease pool.
    EXPECT_EQ(created->retainCount(), 1u);
    EXPECT_EQ(created->autoreleaseCount(), 1u);
}
