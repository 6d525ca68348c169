#pragma once

#include "engine/base/CCObject.h"

namespace engine2d {

constexpr unsigned int CC_INVALID_INDEX = 0xFFFFFFFF;

// Growable array of retained objects; storage is contiguous so walks may index it directly.
struct ccArray {
    unsigned int num;
    unsigned int max;  // capacity, at least 1
    CCObject** arr;
};

ccArray* ccArrayNew(unsigned int capacity);
void ccArrayFree(ccArray*& array);
void ccArrayDoubleCapacity(ccArray* array);
void ccArrayEnsureExtraCapacity(ccArray* array, unsigned int extra);
unsigned int ccArrayGetIndexOfObject(const ccArray* array, const CCObject* object);
bool ccArrayContainsObject(const ccArray* array, const CCObject* object);
void ccArrayAppendObject(ccArray* array, CCObject* object);  // the caller has made room
void ccArrayAppendObjectWithResize(ccArray* array, CCObject* object);
void ccArrayInsertObjectAtIndex(ccArray* array, CCObject* object, unsigned int index);
void ccArrayRemoveAllObjects(ccArray* array);  // releases from the last to the first
void ccArrayRemoveObjectAtIndex(ccArray* array, unsigned int index, bool releaseObject);
void ccArrayRemoveObject(ccArray* array, CCObject* object, bool releaseObject);

// The same growable array for untyped pointers that are neither retained nor released.
struct ccCArray {
    unsigned int num;
    unsigned int max;
    void** arr;
};

ccCArray* ccCArrayNew(unsigned int capacity);
void ccCArrayFree(ccCArray*& array);
void ccCArrayRemoveAllValues(ccCArray* array);
bool ccCArrayContainsValue(const ccCArray* array, const void* value);
void ccCArrayAppendValueWithResize(ccCArray* array, void* value);  // never full between calls
void ccCArrayRemoveValue(ccCArray* array, const void* value);

}  // namespace engine2d
