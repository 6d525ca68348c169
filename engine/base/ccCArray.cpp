/*
 * Keeps two growable malloc'ed arrays. ccArray holds CCObjects, retained on insertion and released
 * on removal; ccCArray holds plain pointers it never owns. Capacity doubles through
 * ccCheckedRealloc, and a failed allocation goes to ccFatalOutOfMemory. Removal shifts the tail
 * down with memmove, so order is kept and indices above the removed one drop by one.
 */
#include "engine/base/ccCArray.h"

#include "engine/base/ccMemory.h"

#include <cstdlib>
#include <cstring>

namespace engine2d {

namespace {

template <class Record>
Record* newRecord(unsigned int capacity, const char* what) {
    // A zero capacity becomes 1, so doubling can grow it.
    if (capacity == 0) capacity = 1;
    auto* record = static_cast<Record*>(std::malloc(sizeof(Record)));
    if (!record) ccFatalOutOfMemory(what, sizeof(Record));
    record->num = 0;
    record->max = capacity;
    record->arr = nullptr;
    record->arr = static_cast<decltype(record->arr)>(
        ccCheckedRealloc(nullptr, capacity, sizeof(*record->arr), what));
    return record;
}

template <class Record>
void doubleCapacity(Record* record, const char* what) {
    // Above 2^31 - 1, the doubled count would wrap an unsigned int.
    if (record->max > 0x7FFFFFFFu) ccFatalOutOfMemory(what, std::size_t(record->max) * 2 * sizeof(*record->arr));
    record->max *= 2;
    record->arr = static_cast<decltype(record->arr)>(
        ccCheckedRealloc(record->arr, record->max, sizeof(*record->arr), what));
}

}  // namespace

ccArray* ccArrayNew(unsigned int capacity) {
    ccArray* array = newRecord<ccArray>(capacity, "object array");
    // Only the object array's slots are zeroed; a new pointer array's slots are left as allocated.
    std::memset(array->arr, 0, sizeof(CCObject*) * array->max);
    return array;
}

void ccArrayFree(ccArray*& array) {
    if (!array) return;
    ccArrayRemoveAllObjects(array);
    std::free(array->arr);
    std::free(array);
    array = nullptr;
}

void ccArrayDoubleCapacity(ccArray* array) { doubleCapacity(array, "object array"); }

// Example: max 4, num 4 and extra 9 double the capacity to 8, then 16.
void ccArrayEnsureExtraCapacity(ccArray* array, unsigned int extra) {
    while (array->max < array->num + extra) ccArrayDoubleCapacity(array);
}

unsigned int ccArrayGetIndexOfObject(const ccArray* array, const CCObject* object) {
    for (unsigned int i = 0; i < array->num; ++i) {
        if (array->arr[i] == object) return i;
    }
    return CC_INVALID_INDEX;
}

bool ccArrayContainsObject(const ccArray* array, const CCObject* object) {
    return ccArrayGetIndexOfObject(array, object) != CC_INVALID_INDEX;
}

// No capacity check: the caller must have room, as the WithResize variant ensures.
void ccArrayAppendObject(ccArray* array, CCObject* object) {
    object->retain();
    array->arr[array->num++] = object;
}

void ccArrayAppendObjectWithResize(ccArray* array, CCObject* object) {
    ccArrayEnsureExtraCapacity(array, 1);
    ccArrayAppendObject(array, object);
}

// index must not exceed num; an index equal to num appends.
void ccArrayInsertObjectAtIndex(ccArray* array, CCObject* object, unsigned int index) {
    ccArrayEnsureExtraCapacity(array, 1);
    if (index < array->num) {
        std::memmove(array->arr + index + 1, array->arr + index, sizeof(CCObject*) * (array->num - index));
    }
    object->retain();
    array->arr[index] = object;
    ++array->num;
}

void ccArrayRemoveAllObjects(ccArray* array) {
    // The count drops before each release, so a destructor never sees a released element.
    while (array->num > 0) {
        --array->num;
        array->arr[array->num]->release();
    }
}

// index must be below num. With releaseObject false, the reference passes to the caller.
void ccArrayRemoveObjectAtIndex(ccArray* array, unsigned int index, bool releaseObject) {
    CCObject* object = array->arr[index];
    --array->num;
    // Example: num 5 and index 1 leave num 4 and move the 3 pointers after the removed one.
    const unsigned int tail = array->num - index;
    if (tail > 0) std::memmove(array->arr + index, array->arr + index + 1, sizeof(CCObject*) * tail);
    if (releaseObject && object) object->release();
}

void ccArrayRemoveObject(ccArray* array, CCObject* object, bool releaseObject) {
    const unsigned int index = ccArrayGetIndexOfObject(array, object);
    // Only the first occurrence is removed.
    if (index != CC_INVALID_INDEX) ccArrayRemoveObjectAtIndex(array, index, releaseObject);
}

ccCArray* ccCArrayNew(unsigned int capacity) { return newRecord<ccCArray>(capacity, "pointer array"); }

void ccCArrayFree(ccCArray*& array) {
    if (!array) return;
    std::free(array->arr);
    std::free(array);
    array = nullptr;
}

// The values are not owned, so forgetting them is enough.
void ccCArrayRemoveAllValues(ccCArray* array) { array->num = 0; }

bool ccCArrayContainsValue(const ccCArray* array, const void* value) {
    for (unsigned int i = 0; i < array->num; ++i) {
        if (array->arr[i] == value) return true;
    }
    return false;
}

// Growing right after the write keeps num below max, so the next append always has a free slot;
// newRecord's capacity of at least 1 starts this rule.
void ccCArrayAppendValueWithResize(ccCArray* array, void* value) {
    array->arr[array->num++] = value;
    if (array->num == array->max) doubleCapacity(array, "pointer array");
}

void ccCArrayRemoveValue(ccCArray* array, const void* value) {
    for (unsigned int i = 0; i < array->num; ++i) {
        if (array->arr[i] == value) {
            --array->num;
            // Only the first matching value is removed.
            std::memmove(array->arr + i, array->arr + i + 1, sizeof(void*) * (array->num - i));
            return;
        }
    }
}

}  // namespace engine2d
