#pragma once

#include "engine/base/CCObject.h"

#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine2d {

class CCString;

// Fixed by the first setObject and kept for the dictionary's whole life.
enum class CCDictionaryKeyType { Unknown = 0, String = 1, Integer = 2 };

// One entry of a CCDictionary; it holds one reference to its object.
class CCDictElement {
public:
    static constexpr std::size_t MAX_KEY_LENGTH = 256;  // longer keys keep their last 256 bytes

    CCDictElement() = default;
    CCDictElement(const CCDictElement&) = delete;
    CCDictElement& operator=(const CCDictElement&) = delete;

    const char* getStrKey() const { return m_sKey.c_str(); }  // empty for integer keys
    int getIntKey() const { return m_nKey; }                  // 0 for string keys
    CCObject* getObject() const { return m_pObject; }

private:
    friend class CCDictionary;

    std::string m_sKey;
    int m_nKey = 0;
    CCObject* m_pObject = nullptr;
};

// Retained objects keyed by strings or by integers, with constant-time lookup and iteration in
// insertion order:
//     for (CCDictElement* element : *dictionary) use(element->getStrKey(), element->getObject());
// The dictionary must not change during such a walk, with one exception: the element being
// visited may be removed (the walk has already stepped past it).
class CCDictionary : public CCObject {
    using ElementList = std::list<CCDictElement>;

public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CCDictElement*;
        using difference_type = std::ptrdiff_t;
        using pointer = CCDictElement**;
        using reference = CCDictElement*;

        // Elements expose no mutators, so a const dictionary may hand out plain pointers.
        CCDictElement* operator*() const { return const_cast<CCDictElement*>(&*m_current); }
        Iterator& operator++() {
            m_current = m_next;
            if (m_current != m_end) m_next = std::next(m_current);
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_current == other.m_current; }
        bool operator!=(const Iterator& other) const { return m_current != other.m_current; }

    private:
        friend class CCDictionary;
        Iterator(ElementList::const_iterator current, ElementList::const_iterator end)
            : m_current(current), m_next(current == end ? end : std::next(current)), m_end(end) {}

        ElementList::const_iterator m_current;
        ElementList::const_iterator m_next;  // taken early so the current element may be removed
        ElementList::const_iterator m_end;
    };

    CCDictionary() = default;
    ~CCDictionary() override;

    // Each value copied with CCObject::copy (every value must support it); owned by the caller.
    CCObject* copyWithZone(CCZone* zone) override;
    void acceptVisitor(CCDataVisitor& visitor) override;

    static CCDictionary* create();
    // A property-list dictionary read through the file utilities (from the resource archive);
    // null when the file cannot be read or holds no dictionary.
    static CCDictionary* createWithContentsOfFile(const char* path);  // autoreleased
    static CCDictionary* newWithContentsOfFile(const char* path);     // owned by the caller

    unsigned int count() const { return static_cast<unsigned int>(m_elements.size()); }
    CCDictionaryKeyType getKeyType() const { return m_eDictType; }

    CCObject* objectForKey(std::string_view key) const;
    CCObject* objectForKey(int key) const;
    // The value when it is a CCString, else a new empty autoreleased string; never null.
    CCString* valueForKey(std::string_view key) const;

    // The key must not be empty and the object must not be null. Setting a key again to another
    // object moves the key to the end of the insertion order.
    void setObject(CCObject* object, std::string_view key);
    void setObject(CCObject* object, int key);

    void removeObjectForKey(std::string_view key);
    void removeObjectForKey(int key);
    void removeAllObjects();  // in insertion order; the key type stays

    Iterator begin() const { return Iterator(m_elements.begin(), m_elements.end()); }
    Iterator end() const { return Iterator(m_elements.end(), m_elements.end()); }

private:
    void setObjectUnsafe(CCObject* object, std::string_view key);
    void setObjectUnsafe(CCObject* object, int key);
    void removeElement(ElementList::iterator element);

    ElementList m_elements;  // insertion order; nodes never move, so the index may point into them
    std::unordered_map<std::string_view, ElementList::iterator> m_stringIndex;  // views of element keys
    std::unordered_map<int, ElementList::iterator> m_intIndex;
    CCDictionaryKeyType m_eDictType = CCDictionaryKeyType::Unknown;
};

}  // namespace engine2d
