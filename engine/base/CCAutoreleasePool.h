#pragma once

#include "engine/base/CCObject.h"

namespace engine2d {

class CCArray;

// Objects waiting for their deferred release; an object autoreleased n times sits here n times.
class CCAutoreleasePool : public CCObject {
public:
    CCAutoreleasePool();
    ~CCAutoreleasePool() override;

    void addObject(CCObject* object);     // takes over the caller's reference
    void removeObject(CCObject* object);  // forgets the object without releasing it
    void clear();                         // gives up every reference, last entry first
    unsigned int count() const;

private:
    CCArray* m_pManagedObjectArray;
};

// The stack of autorelease pools; the director drains the current one after every frame.
// Each thread has its own stack, so an object autoreleased on a worker thread waits in that
// thread's pool. A worker thread's stack is purged when the thread ends.
class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();  // the calling thread's, made on first use
    static void purgePoolManager();             // ends the calling thread's

    ~CCPoolManager();

    void push();
    void pop();  // clears the current pool; the bottom pool is never removed
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    void finalize();

    CCAutoreleasePool* getCurrentPool() const { return m_pCurReleasePool; }
    unsigned int poolCount() const;

private:
    CCPoolManager();

    CCArray* m_pReleasePoolStack;
    CCAutoreleasePool* m_pCurReleasePool = nullptr;
};

}  // namespace engine2d
