/*
 * Stores retained values in an insertion-ordered list of elements and finds them through a hash
 * index, keyed either by a view of the element's own key string or by the integer key. The first
 * setObject fixes the key type. After that, lookups and removals with the other key type find
 * nothing, and setting one asserts. setObjectUnsafe takes one reference per stored element.
 * removeElement gives it back only after unlinking the element from both the index and the list,
 * and the destructor and removeAllObjects empty the dictionary that way.
 */
#include "engine/base/CCDictionary.h"

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCString.h"
#include "engine/base/FileSource.h"
#include "engine/base/ccMemory.h"

#include <cassert>
#include <new>

namespace engine2d {

namespace {

// Keys are stored as their last MAX_KEY_LENGTH bytes; lookups and removals cut the given key the
// same way, so a long key always finds, replaces and removes the element it made.
std::string_view storedKey(std::string_view key) {
    // A 300-byte key yields substr(44), its bytes 44 to 299; a key of 256 bytes or fewer is kept
    // whole.
    return key.size() > CCDictElement::MAX_KEY_LENGTH ? key.substr(key.size() - CCDictElement::MAX_KEY_LENGTH)
                                                      : key;
}

}  // namespace

CCDictionary::~CCDictionary() { removeAllObjects(); }

CCDictionary* CCDictionary::create() {
    auto* dictionary = new CCDictionary();
    // The single reference from new is handed to autorelease, so a caller that keeps the
    // dictionary must retain it.
    dictionary->autorelease();
    return dictionary;
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* path) {
    CCDictionary* dictionary = newWithContentsOfFile(path);
    // A failed read gives null, which is passed through without autorelease.
    if (dictionary) dictionary->autorelease();
    return dictionary;
}

CCDictionary* CCDictionary::newWithContentsOfFile(const char* path) {
    // A null path is passed on as an empty path instead of being dereferenced.
    return FileSource::shared()->createCCDictionaryWithContentsOfFile(path ? path : "");
}

CCObject* CCDictionary::objectForKey(std::string_view key) const {
    // A dictionary still of Unknown type, or one with integer keys, answers null for every string
    // key.
    if (m_eDictType != CCDictionaryKeyType::String) return nullptr;
    const auto found = m_stringIndex.find(storedKey(key));
    return found == m_stringIndex.end() ? nullptr : found->second->m_pObject;
}

CCObject* CCDictionary::objectForKey(int key) const {
    if (m_eDictType != CCDictionaryKeyType::Integer) return nullptr;
    const auto found = m_intIndex.find(key);
    return found == m_intIndex.end() ? nullptr : found->second->m_pObject;
}

CCString* CCDictionary::valueForKey(std::string_view key) const {
    // dynamic_cast gives null both for an absent key and for a value of another type, and both
    // cases get the empty string.
    if (auto* string = dynamic_cast<CCString*>(objectForKey(key))) return string;
    return CCString::create(std::string());
}

void CCDictionary::setObject(CCObject* object, std::string_view key) {
    assert(object && "CCDictionary::setObject: the object must not be null");
    assert(!key.empty() && "CCDictionary::setObject: the key must not be empty");
    // The first string setObject on an untyped dictionary locks it to string keys;
    // removeAllObjects never resets this.
    if (m_eDictType == CCDictionaryKeyType::Unknown) m_eDictType = CCDictionaryKeyType::String;
    assert(m_eDictType == CCDictionaryKeyType::String && "CCDictionary::setObject: this dictionary has integer keys");

    const auto found = m_stringIndex.find(storedKey(key));
    // A new key is appended at the end of the insertion order.
    if (found == m_stringIndex.end()) {
        setObjectUnsafe(object, storedKey(key));
        return;
    }
    CCObject* old = found->second->m_pObject;
    // Setting the object already stored does nothing and keeps the key where it is in the order.
    if (old == object) return;
    // The key may live in the element being removed (a caller passing getStrKey()), so copy it first.
    const std::string keyCopy(found->first);
    // Held across the swap so that a value set again under its own key is never destroyed in between.
    old->retain();
    removeElement(found->second);
    setObjectUnsafe(object, keyCopy);
    old->release();
}

void CCDictionary::setObject(CCObject* object, int key) {
    assert(object && "CCDictionary::setObject: the object must not be null");
    if (m_eDictType == CCDictionaryKeyType::Unknown) m_eDictType = CCDictionaryKeyType::Integer;
    assert(m_eDictType == CCDictionaryKeyType::Integer && "CCDictionary::setObject: this dictionary has string keys");

    const auto found = m_intIndex.find(key);
    if (found == m_intIndex.end()) {
        setObjectUnsafe(object, key);
        return;
    }
    CCObject* old = found->second->m_pObject;
    if (old == object) return;
    old->retain();
    removeElement(found->second);
    setObjectUnsafe(object, key);
    old->release();
}

void CCDictionary::setObjectUnsafe(CCObject* object, std::string_view key) {
    try {
        // The element is built in place in the list, so its string never moves and the index's
        // view of m_sKey stays valid. Callers have checked that the key is absent, so emplace
        // always inserts.
        CCDictElement& element = m_elements.emplace_back();
        element.m_sKey.assign(key);
        element.m_pObject = object;
        m_stringIndex.emplace(std::string_view(element.m_sKey), std::prev(m_elements.end()));
    } catch (const std::bad_alloc&) {
        ccFatalOutOfMemory("CCDictionary element", sizeof(CCDictElement) + key.size());
    }
    // Retained only after the element is linked; removeElement releases this same reference.
    object->retain();
}

void CCDictionary::setObjectUnsafe(CCObject* object, int key) {
    try {
        CCDictElement& element = m_elements.emplace_back();
        element.m_nKey = key;
        element.m_pObject = object;
        // Same layout as the string case, with m_sKey left empty.
        m_intIndex.emplace(key, std::prev(m_elements.end()));
    } catch (const std::bad_alloc&) {
        ccFatalOutOfMemory("CCDictionary element", sizeof(CCDictElement));
    }
    object->retain();
}

void CCDictionary::removeObjectForKey(std::string_view key) {
    // Does nothing on a dictionary of the other or no key type, and on an absent key.
    if (m_eDictType != CCDictionaryKeyType::String) return;
    const auto found = m_stringIndex.find(storedKey(key));
    if (found != m_stringIndex.end()) removeElement(found->second);
}

void CCDictionary::removeObjectForKey(int key) {
    if (m_eDictType != CCDictionaryKeyType::Integer) return;
    const auto found = m_intIndex.find(key);
    if (found != m_intIndex.end()) removeElement(found->second);
}

void CCDictionary::removeAllObjects() {
    // A release may run destructors that touch this dictionary, so re-read the front every time.
    while (!m_elements.empty()) removeElement(m_elements.begin());
}

void CCDictionary::removeElement(ElementList::iterator element) {
    CCObject* object = element->m_pObject;
    if (m_eDictType == CCDictionaryKeyType::String) {
        // The index entry is erased first, while its view still points at m_sKey; erasing the list
        // node frees that string.
        m_stringIndex.erase(std::string_view(element->m_sKey));
    } else {
        m_intIndex.erase(element->m_nKey);
    }
    m_elements.erase(element);
    // Released last: the element is already unreachable if the object's destructor looks here.
    object->release();
}

CCObject* CCDictionary::copyWithZone(CCZone*) {
    auto* copy = new CCDictionary();
    // Keys are already cut to MAX_KEY_LENGTH, so storedKey leaves them unchanged. The copy keeps
    // the insertion order, and a copy of an empty dictionary stays of Unknown key type.
    for (const CCDictElement& element : m_elements) {
        CCObject* value = element.m_pObject->copy();
        if (m_eDictType == CCDictionaryKeyType::String) {
            copy->setObject(value, element.m_sKey);
        } else {
            copy->setObject(value, element.m_nKey);
        }
        // Drops the reference that came from copy(), leaving the one that setObject took.
        value->release();
    }
    // Not autoreleased: the caller owns the new dictionary.
    return copy;
}

void CCDictionary::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace engine2d
