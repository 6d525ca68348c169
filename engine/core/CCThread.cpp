/*
 * Ties one autorelease pool on the shared pool manager's stack to this object. Creating pushes a
 * pool and remembers it; ending pops it, or purges the manager when it is the only pool.
 */
#include "engine/core/CCThread.h"

#include "engine/base/CCAutoreleasePool.h"

#include <cassert>

namespace engine2d {

CCThread::~CCThread() { endAutoreleasePool(); }

void CCThread::createAutoreleasePool() {
    // Ends a pool already held, so one object never holds two.
    endAutoreleasePool();
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    manager->push();
    m_pAutoreleasePool = manager->getCurrentPool();
}

void CCThread::endAutoreleasePool() {
    if (!m_pAutoreleasePool) return;
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    assert(manager->getCurrentPool() == m_pAutoreleasePool &&
           "CCThread: pools pushed after this one must be popped first, on the same thread");
    if (manager->poolCount() > 1) {
        manager->pop();
    } else {
        CCPoolManager::purgePoolManager();  // the bottom pool is never popped away
    }
    m_pAutoreleasePool = nullptr;
}

}  // namespace engine2d
