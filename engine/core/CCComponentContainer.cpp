#include "engine/core/CCComponentContainer.h"

#include "engine/base/CCDictionary.h"
#include "engine/core/CCComponent.h"
#include "engine/core/CCNode.h"

#include <vector>

namespace engine2d {

namespace {

// The components in the dictionary's order, each retained by the caller until it releases
// them, so that a callback that adds or removes components cannot disturb the walk.
std::vector<CCComponent*> retainedComponents(const CCDictionary& components) {
    std::vector<CCComponent*> result;
    result.reserve(components.count());
    for (CCDictElement* element : components) {
        auto* component = static_cast<CCComponent*>(element->getObject());
        component->retain();
        result.push_back(component);
    }
    return result;
}

void releaseAll(const std::vector<CCComponent*>& components) {
    for (CCComponent* component : components) component->release();
}

}  // namespace

CCComponentContainer::CCComponentContainer(CCNode* owner) : m_pOwner(owner) {}

CCComponentContainer::~CCComponentContainer() {
    if (m_pComponents) m_pComponents->release();
}

CCComponent* CCComponentContainer::get(const char* name) const {
    if (!name || !m_pComponents) return nullptr;
    return dynamic_cast<CCComponent*>(m_pComponents->objectForKey(name));
}

bool CCComponentContainer::add(CCComponent* component) {
    if (!component || component->getName()[0] == '\0') return false;
    if (!m_pComponents) {
        m_pComponents = CCDictionary::create();
        m_pComponents->retain();
        m_pOwner->scheduleUpdate();
    }
    if (m_pComponents->objectForKey(component->getName())) return false;
    component->setOwner(m_pOwner);
    m_pComponents->setObject(component, component->getName());
    component->onEnter();
    return true;
}

bool CCComponentContainer::remove(const char* name) {
    CCComponent* component = get(name);
    if (!component) return false;
    // Still listed while it is told. The extra reference outlives an onExit that empties the
    // container itself; dropping the entry is the container's one release.
    component->retain();
    component->onExit();
    component->setOwner(nullptr);
    if (get(name) == component) m_pComponents->removeObjectForKey(name);
    component->release();
    return true;
}

void CCComponentContainer::removeAll() {
    if (!m_pComponents) return;
    const std::vector<CCComponent*> components = retainedComponents(*m_pComponents);
    for (CCComponent* component : components) {
        // An earlier onExit may have removed it already.
        if (m_pComponents->objectForKey(component->getName()) == component) {
            m_pComponents->removeObjectForKey(component->getName());
            component->onExit();
            component->setOwner(nullptr);
        }
        component->release();
    }
    // Dropping the dictionary lets the next add schedule the update again.
    m_pComponents->release();
    m_pComponents = nullptr;
    m_pOwner->unscheduleUpdate();
}

void CCComponentContainer::visit(float dt) {
    if (isEmpty()) return;
    const std::vector<CCComponent*> components = retainedComponents(*m_pComponents);
    for (CCComponent* component : components) {
        // Skip one that an earlier update detached.
        if (component->getOwner() == m_pOwner) component->update(dt);
    }
    releaseAll(components);
}

bool CCComponentContainer::isEmpty() const { return !m_pComponents || m_pComponents->count() == 0; }

}  // namespace engine2d
