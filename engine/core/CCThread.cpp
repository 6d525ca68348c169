#include "engine/core/CCThread.h"

#include "engine/base/CCAutoreleasePool.h"

namespace engine2d {

namespace {

void drainAndRelease(CCAutoreleasePool*& pool) {
    if (!pool) return;
    pool->clear();  // resets the objects' autorelease counts before giving them up
    pool->release();
    pool = nullptr;
}

}  // namespace

CCThread::~CCThread() { drainAndRelease(m_pAutoreleasePool); }

void CCThread::createAutoreleasePool() {
    drainAndRelease(m_pAutoreleasePool);
    m_pAutoreleasePool = new CCAutoreleasePool();
}

}  // namespace engine2d
