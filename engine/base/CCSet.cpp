#include "engine/base/CCSet.h"

#include "engine/base/CCDataVisitor.h"

namespace engine2d {

CCSet::CCSet(const CCSet& other) : CCObject(), m_set(other.m_set) {
    for (CCObject* member : m_set) member->retain();
}

CCSet::~CCSet() { releaseAllObjects(); }

void CCSet::releaseAllObjects() {
    // Emptied before the releases, so a member's destructor never finds itself still here.
    std::set<CCObject*> members;
    members.swap(m_set);
    for (CCObject* member : members) member->release();
}

void CCSet::addObject(CCObject* object) {
    if (m_set.insert(object).second) object->retain();
}

void CCSet::removeObject(CCObject* object) {
    if (m_set.erase(object) != 0) object->release();
}

void CCSet::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace engine2d
