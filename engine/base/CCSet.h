#pragma once

#include "engine/base/CCObject.h"

#include <set>

namespace engine2d {

using CCSetIterator = std::set<CCObject*>::const_iterator;

// Set of retained objects ordered by address (the touch sets).
class CCSet : public CCObject {
public:
    CCSet() = default;
    CCSet(const CCSet& other);  // the same members, each retained once more
    ~CCSet() override;

    void acceptVisitor(CCDataVisitor& visitor) override;

    CCSet* copy() const { return new CCSet(*this); }
    CCSet* mutableCopy() const { return new CCSet(*this); }

    int count() const { return static_cast<int>(m_set.size()); }
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    bool containsObject(CCObject* object) const { return m_set.count(object) != 0; }
    CCObject* anyObject() const { return m_set.empty() ? nullptr : *m_set.begin(); }
    // Gives up every member's reference; the set is left empty so nothing is released twice.
    void releaseAllObjects();

    CCSetIterator begin() const { return m_set.begin(); }
    CCSetIterator end() const { return m_set.end(); }

private:
    std::set<CCObject*> m_set;
};

}  // namespace engine2d
