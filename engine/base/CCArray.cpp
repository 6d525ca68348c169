/*
 * Implements the retaining object array as a thin wrapper over the ccArray C helpers, which handle
 * storage, growth and element references. The factories pass a new array and its init step to
 * ccCreateWith. Each init replaces the storage the constructor allocated.
 */
#include "engine/base/CCArray.h"

#include "engine/base/CCDataVisitor.h"

#include <cstdarg>

namespace engine2d {

CCArray::CCArray() : data(ccArrayNew(1)) {}

CCArray::~CCArray() { ccArrayFree(data); }

CCArray* CCArray::create() {
    return ccCreateWith(new CCArray(), [](CCArray* a) { return a->init(); });
}

CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    return ccCreateWith(new CCArray(), [capacity](CCArray* a) { return a->initWithCapacity(capacity); });
}

CCArray* CCArray::createWithObjects(CCObject* object, ...) {
    if (!object) return nullptr;
    CCArray* array = create();
    va_list args;
    va_start(args, object);
    // Stops at the first null argument, so the caller must end the list with one.
    for (CCObject* next = object; next; next = va_arg(args, CCObject*)) array->addObject(next);
    va_end(args);
    return array;
}

bool CCArray::init() { return initWithCapacity(1); }

bool CCArray::initWithCapacity(unsigned int capacity) {
    // The constructor has already allocated capacity 1, so that storage is freed before the
    // requested capacity is allocated.
    ccArrayFree(data);
    data = ccArrayNew(capacity);
    return true;
}

void CCArray::removeObject(CCObject* object, bool releaseObject) {
    ccArrayRemoveObject(data, object, releaseObject);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObject) {
    ccArrayRemoveObjectAtIndex(data, index, releaseObject);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object) {
    // Insert first so that replacing an element by itself never frees it.
    ccArrayInsertObjectAtIndex(data, object, index);
    // After the insert, the old element has moved to index + 1, which is why that index is the one
    // removed and released.
    ccArrayRemoveObjectAtIndex(data, index + 1, true);
}

CCObject* CCArray::copyWithZone(CCZone*) {
    auto* copy = new CCArray();
    copy->initWithCapacity(data->num > 0 ? data->num : 1);
    for (CCObject* element : *this) {
        CCObject* elementCopy = element->copy();
        copy->addObject(elementCopy);
        // Once addObject holds the element copy, the reference returned by copy is dropped.
        elementCopy->release();
    }
    return copy;
}

void CCArray::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace engine2d
