#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/base/ccCArray.h"

#include <list>
#include <unordered_map>

namespace engine2d {

class CCAction;
class CCNode;

// Steps every running action once per frame until it is done, then stops and drops it.
// Actions and targets may be added or removed from inside a step.
class CCActionManager : public CCObject {
public:
    CCActionManager();
    ~CCActionManager() override;  // drops every target's actions, in table order

    // Starts the action on target at once, even when paused; it is stepped from the next
    // update while the target is not paused. The action must not be running already.
    void addAction(CCAction* action, CCNode* target, bool paused);
    // Drops the action without stopping it; nothing when it is not running.
    void removeAction(CCAction* action);
    // Drops every action of target without stopping them.
    void removeAllActionsFromTarget(CCObject* target);

    // Only a target that has actions: a later addAction creates a new entry with its own flag.
    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);

    void update(float dt) override;  // dt: seconds of this frame

private:
    struct TargetEntry {
        ccArray* actions;  // retained CCAction, in the order they were added
        CCRetained<CCObject> target;
        unsigned int actionIndex = 0;  // the action being stepped; wraps below 0 on removal
        CCAction* currentAction = nullptr;
        CCRetained<CCAction> salvagedAction;  // the current one, removed during its step, until it returns
        bool paused;
    };
    using TargetList = std::list<TargetEntry>;

    void removeActionAt(TargetEntry& entry, unsigned int index);
    void removeEntryIfEmpty(CCObject* target);
    void deleteEntry(TargetList::iterator entry);

    TargetList m_targets;  // the order entries were added: the order they are stepped
    std::unordered_map<CCObject*, TargetList::iterator> m_hashTargets;

    TargetEntry* m_pCurrentTarget = nullptr;  // the entry being stepped
    bool m_bCurrentTargetSalvaged = false;    // emptied during its turn; deleted after it

    // Successor of the entry deleted after its turn; kept valid when the target's release
    // runs a destructor that removes further entries.
    TargetList::iterator m_nextTarget;
    bool m_bGuardingNextTarget = false;
};

}  // namespace engine2d
