#pragma once

#include "engine/base/CCObject.h"

#include <string>

namespace engine2d {

class CCNode;

// A named piece of behaviour attached to a node: it receives the node's per-frame update and
// is told when it is attached and detached.
class CCComponent : public CCObject {
public:
    CCComponent() = default;

    const char* getName() const { return m_strName.c_str(); }
    void setName(const char* name) { m_strName = name ? name : ""; }
    // The node it is attached to (not retained); null while detached.
    CCNode* getOwner() const { return m_pOwner; }
    void setOwner(CCNode* owner) { m_pOwner = owner; }

    virtual void onEnter();  // attached
    virtual void onExit();   // detached

private:
    CCNode* m_pOwner = nullptr;
    std::string m_strName;
};

}  // namespace engine2d
