#pragma once

#include "engine/base/CCRetained.h"

namespace engine2d {

class CCComponent;
class CCDictionary;
class CCNode;

// The components of one node, by name. Owned by the node and destroyed with it. The first add
// schedules the owner's per-frame update, which then visits the components.
class CCComponentContainer {
public:
    explicit CCComponentContainer(CCNode* owner);  // owner not retained
    CCComponentContainer(const CCComponentContainer&) = delete;
    CCComponentContainer& operator=(const CCComponentContainer&) = delete;
    virtual ~CCComponentContainer();

    // Null for a null name or when no component has it.
    virtual CCComponent* get(const char* name) const;
    // Retains the component and attaches it; false (nothing changes) when the component is
    // null, has an empty name, or its name is taken.
    virtual bool add(CCComponent* component);
    // Detaches the component and drops the container's reference; false when the name is absent.
    virtual bool remove(const char* name);
    // Detaches every component, then unschedules the owner's per-frame update.
    virtual void removeAll();
    // Calls every component's update with the seconds since the last frame.
    virtual void visit(float dt);

    bool isEmpty() const;

private:
    CCRetained<CCDictionary> m_pComponents;  // made by the first add
    CCNode* m_pOwner;                        // weak
};

}  // namespace engine2d
