#pragma once

#include <cstdint>

namespace engine2d {

class CCObject;
class CCNode;
class CCDataVisitor;

// Copy target: when set, copyWithZone fills this object instead of making a new one.
struct CCZone {
    explicit CCZone(CCObject* object = nullptr) : m_pCopyObject(object) {}
    CCObject* m_pCopyObject;
};

class CCCopying {
public:
    // Returns a new object owned by the caller; the base copies nothing.
    virtual CCObject* copyWithZone(CCZone* zone);

protected:
    ~CCCopying() = default;
};

// Root of every engine object: manual reference counting with deferred release through
// autorelease pools. A new object has one reference, owned by whoever constructed it.
class CCObject : public CCCopying {
public:
    CCObject();
    CCObject(const CCObject&) = delete;
    CCObject& operator=(const CCObject&) = delete;
    virtual ~CCObject();

    virtual bool isEqual(const CCObject* object);  // pointer identity unless overridden
    virtual void acceptVisitor(CCDataVisitor& visitor);
    virtual void update(float dt) { (void)dt; }  // seconds since the last frame

    void retain() { ++m_uReference; }
    void release();                 // destroys the object when the count reaches 0
    CCObject* autorelease();        // hands the caller's reference to this thread's current pool
    CCObject* copy() { return copyWithZone(nullptr); }

    std::uint32_t retainCount() const { return m_uReference; }
    std::uint32_t autoreleaseCount() const { return m_uAutoReleaseCount; }
    std::uint32_t objectId() const { return m_uID; }
    std::int32_t scriptId() const { return m_nLuaID; }

private:
    friend class CCAutoreleasePool;
    friend class CCPoolManager;

    std::uint32_t m_uID;                 // serial number, first object gets 1
    std::int32_t m_nLuaID = 0;           // no script engine: stays 0
    std::uint32_t m_uReference = 1;
    std::uint32_t m_uAutoReleaseCount = 0;  // times the object waits in a pool
};

// Member-function callbacks: a target object plus one of its member functions.
using CCScheduleSelector = void (CCObject::*)(float);
using CCCallFuncSelector = void (CCObject::*)();
using CCCallFuncNSelector = void (CCObject::*)(CCNode*);
using CCCallFuncNDSelector = void (CCObject::*)(CCNode*, void*);
using CCMenuHandlerSelector = void (CCObject::*)(CCObject*);

// Convert a member function of a subclass to the matching selector shape.
template <class T>
CCScheduleSelector scheduleSelector(void (T::*function)(float)) {
    return static_cast<CCScheduleSelector>(function);
}
template <class T>
CCCallFuncSelector callFuncSelector(void (T::*function)()) {
    return static_cast<CCCallFuncSelector>(function);
}
template <class T>
CCCallFuncNSelector callFuncNSelector(void (T::*function)(CCNode*)) {
    return static_cast<CCCallFuncNSelector>(function);
}
template <class T>
CCCallFuncNDSelector callFuncNDSelector(void (T::*function)(CCNode*, void*)) {
    return static_cast<CCCallFuncNDSelector>(function);
}
template <class T>
CCMenuHandlerSelector menuSelector(void (T::*function)(CCObject*)) {
    return static_cast<CCMenuHandlerSelector>(function);
}

// The two-phase creation used throughout the engine: allocate, run the init step, and either
// autorelease the object or destroy it and return null.
template <class T, class Init>
T* ccCreateWith(T* object, Init&& init) {
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine2d
