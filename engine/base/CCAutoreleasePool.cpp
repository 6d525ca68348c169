#include "engine/base/CCAutoreleasePool.h"

#include "engine/base/CCArray.h"

#include <unistd.h>

namespace engine2d {

namespace {

// On Linux the main thread's id is the process id; asked each time, so that pools made during
// static initialisation, whatever its order, know their thread.
bool onMainThread() { return gettid() == getpid(); }

// A plain pointer, so the main thread's stack outlives its thread-local destructors: static
// destructors that run after them (the director's) still drain it.
CCPoolManager*& threadPoolManager() {
    thread_local CCPoolManager* manager = nullptr;
    return manager;
}

// Ends a worker thread's stack with the thread, releasing what its pools still hold.
struct WorkerPoolReaper {
    ~WorkerPoolReaper() { CCPoolManager::purgePoolManager(); }
};

}  // namespace

CCAutoreleasePool::CCAutoreleasePool() : m_pManagedObjectArray(new CCArray()) {}

CCAutoreleasePool::~CCAutoreleasePool() { m_pManagedObjectArray->release(); }

void CCAutoreleasePool::addObject(CCObject* object) {
    m_pManagedObjectArray->addObject(object);
    ++object->m_uAutoReleaseCount;
    object->release();
}

void CCAutoreleasePool::removeObject(CCObject* object) {
    for (std::uint32_t i = 0; i < object->m_uAutoReleaseCount; ++i) {
        m_pManagedObjectArray->removeObject(object, false);
    }
}

void CCAutoreleasePool::clear() {
    const unsigned int count = m_pManagedObjectArray->count();
    if (count == 0) return;
    for (unsigned int i = count; i-- > 0;) {
        --m_pManagedObjectArray->objectAtIndex(i)->m_uAutoReleaseCount;
    }
    m_pManagedObjectArray->removeAllObjects();
}

unsigned int CCAutoreleasePool::count() const { return m_pManagedObjectArray->count(); }

CCPoolManager* CCPoolManager::sharedPoolManager() {
    CCPoolManager*& manager = threadPoolManager();
    if (!manager) {
        manager = new CCPoolManager();
        if (!onMainThread()) {
            thread_local WorkerPoolReaper reaper;
            (void)reaper;
        }
    }
    return manager;
}

void CCPoolManager::purgePoolManager() {
    CCPoolManager*& manager = threadPoolManager();
    delete manager;
    manager = nullptr;
}

CCPoolManager::CCPoolManager() : m_pReleasePoolStack(new CCArray()) {}

CCPoolManager::~CCPoolManager() {
    finalize();
    m_pCurReleasePool = nullptr;
    if (m_pReleasePoolStack->count() > 0) m_pReleasePoolStack->removeObjectAtIndex(0, true);
    m_pReleasePoolStack->release();
}

void CCPoolManager::finalize() {
    const unsigned int count = m_pReleasePoolStack->count();
    for (unsigned int i = 0; i < count; ++i) {
        static_cast<CCAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(i))->clear();
    }
}

void CCPoolManager::push() {
    auto* pool = new CCAutoreleasePool();
    m_pCurReleasePool = pool;
    m_pReleasePoolStack->addObject(pool);
    pool->release();  // the stack holds the only reference
}

void CCPoolManager::pop() {
    if (!m_pCurReleasePool) return;
    m_pCurReleasePool->clear();
    const unsigned int count = m_pReleasePoolStack->count();
    if (count > 1) {
        m_pReleasePoolStack->removeObjectAtIndex(count - 1, true);
        m_pCurReleasePool = static_cast<CCAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(count - 2));
    }
}

void CCPoolManager::addObject(CCObject* object) {
    if (!m_pCurReleasePool) push();
    m_pCurReleasePool->addObject(object);
}

void CCPoolManager::removeObject(CCObject* object) {
    if (m_pCurReleasePool) m_pCurReleasePool->removeObject(object);
}

unsigned int CCPoolManager::poolCount() const { return m_pReleasePoolStack->count(); }

}  // namespace engine2d
