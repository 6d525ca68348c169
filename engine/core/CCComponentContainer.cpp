#include "engine/core/CCComponentContainer.h"

#include "engine/base/CCDictionary.h"
#include "engine/core/CCComponent.h"
#include "engine/core/CCNode.h"

#include <utility>
#include <vector>

namespace engine2d {

namespace {

// The components in the dictionary's order, each held so that a callback that adds or removes
// components cannot disturb the walk.
std::vector<CCRetained<CCComponent>> heldComponents(const CCDictionary& components) {
    std::vector<CCRetained<CCComponent>> result;
    result.reserve(components.count());
    for (CCDictElement* element : components) {
        result.emplace_back(static_cast<CCComponent*>(element->getObject()));
    }
    return result;
}

}  // namespace

CCComponentContainer::CCComponentContainer(CCNode* owner) : m_pOwner(owner) {}

CCComponentContainer::~CCComponentContainer() = default;

CCComponent* CCComponentContainer::get(const char* name) const {
    if (!name || !m_pComponents) return nullptr;
    return dynamic_cast<CCComponent*>(m_pComponents->objectForKey(name));
}

bool CCComponentContainer::add(CCComponent* component) {
    if (!component || component->getName()[0] == '\0') return false;
    if (!m_pComponents) {
        m_pComponents.reset(CCDictionary::create());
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
    const CCScopedHold hold(component);
    component->onExit();
    component->setOwner(nullptr);
    if (get(name) == component) m_pComponents->removeObjectForKey(name);
    return true;
}

void CCComponentContainer::removeAll() {
    if (!m_pComponents) return;
    std::vector<CCRetained<CCComponent>> components = heldComponents(*m_pComponents);
    for (CCRetained<CCComponent>& held : components) {
        const CCRetained<CCComponent> component = std::move(held);  // let go after its turn
        // An earlier onExit may have removed it already.
        if (m_pComponents->objectForKey(component->getName()) == component) {
            m_pComponents->removeObjectForKey(component->getName());
            component->onExit();
            component->setOwner(nullptr);
        }
    }
    // Dropping the dictionary lets the next add schedule the update again.
    m_pComponents.reset();
    m_pOwner->unscheduleUpdate();
}

void CCComponentContainer::visit(float dt) {
    if (isEmpty()) return;
    const std::vector<CCRetained<CCComponent>> components = heldComponents(*m_pComponents);
    for (CCComponent* component : components) {
        // Skip one that an earlier update detached.
        if (component->getOwner() == m_pOwner) component->update(dt);
    }
}

bool CCComponentContainer::isEmpty() const { return !m_pComponents || m_pComponents->count() == 0; }

}  // namespace engine2d
