#pragma once

#include "engine/base/ccCArray.h"

namespace engine2d {

// Ordered array of retained objects (starts at capacity 1, doubles when full).
class CCArray : public CCObject {
public:
    CCArray();
    ~CCArray() override;

    CCObject* copyWithZone(CCZone* zone) override;  // deep copy, owned by the caller
    void acceptVisitor(CCDataVisitor& visitor) override;

    static CCArray* create();
    static CCArray* createWithCapacity(unsigned int capacity);
    // The objects in argument order up to a null terminator; null when the first is null.
    static CCArray* createWithObjects(CCObject* object, ...);

    bool init();
    bool initWithCapacity(unsigned int capacity);  // 0 counts as 1

    unsigned int count() const { return data->num; }
    unsigned int capacity() const { return data->max; }
    CCObject* objectAtIndex(unsigned int index) const { return data->arr[index]; }
    CCObject* lastObject() const { return data->num > 0 ? data->arr[data->num - 1] : nullptr; }
    unsigned int indexOfObject(const CCObject* object) const { return ccArrayGetIndexOfObject(data, object); }
    bool containsObject(const CCObject* object) const { return ccArrayContainsObject(data, object); }

    void addObject(CCObject* object) { ccArrayAppendObjectWithResize(data, object); }
    void insertObject(CCObject* object, unsigned int index) { ccArrayInsertObjectAtIndex(data, object, index); }
    // A false flag hands the removed element's reference to the caller.
    void removeObject(CCObject* object, bool releaseObject = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObject = true);
    void removeAllObjects() { ccArrayRemoveAllObjects(data); }
    void replaceObjectAtIndex(unsigned int index, CCObject* object);

    // Range-for over the live elements; the array must not change during the walk.
    CCObject** begin() const { return data->arr; }
    CCObject** end() const { return data->arr + data->num; }

    ccArray* data;  // owned; exposed so hot walks can index it without calls
};

}  // namespace engine2d
