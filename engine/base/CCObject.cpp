#include "engine/base/CCObject.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDataVisitor.h"

#include <atomic>

namespace engine2d {

namespace {
// Objects are also made on worker threads (the armature loader); ids wrap after 2^32 objects.
std::atomic<std::uint32_t> g_lastObjectId{0};
}

CCObject* CCCopying::copyWithZone(CCZone*) { return nullptr; }

CCObject::CCObject() : m_uID(g_lastObjectId.fetch_add(1, std::memory_order_relaxed) + 1) {}

CCObject::~CCObject() {
    // Never leave a pool pointing at a destroyed object.
    if (m_uAutoReleaseCount > 0) CCPoolManager::sharedPoolManager()->removeObject(this);
}

void CCObject::release() {
    if (--m_uReference == 0) delete this;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

bool CCObject::isEqual(const CCObject* object) { return this == object; }

void CCObject::acceptVisitor(CCDataVisitor& visitor) { visitor.visitObject(this); }

}  // namespace engine2d
