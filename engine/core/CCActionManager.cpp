#include "engine/core/CCActionManager.h"

#include "engine/core/CCAction.h"
#include "engine/core/CCNode.h"

#include <cassert>
#include <iterator>
#include <utility>
#include <vector>

namespace engine2d {

namespace {
constexpr unsigned int kActionArrayCapacity = 4;
}

CCActionManager::CCActionManager() = default;

CCActionManager::~CCActionManager() {
    // Each call deletes the front entry; destructors it sets off may add or remove others.
    while (!m_targets.empty()) removeAllActionsFromTarget(m_targets.front().target);
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
    assert(action && target && "addAction: the action and the target must not be null");
    CCObject* key = target;
    auto found = m_hashTargets.find(key);
    if (found == m_hashTargets.end()) {
        // A new entry takes the paused flag; an existing one keeps its own.
        m_targets.push_back(
            TargetEntry{ccArrayNew(kActionArrayCapacity), CCRetained<CCObject>(key), 0, nullptr, {}, paused});
        found = m_hashTargets.emplace(key, std::prev(m_targets.end())).first;
    }
    TargetEntry& entry = *found->second;
    assert(!ccArrayContainsObject(entry.actions, action) && "addAction: the action is already running");
    ccArrayAppendObjectWithResize(entry.actions, action);
    action->startWithTarget(target);
}

void CCActionManager::removeAction(CCAction* action) {
    if (!action) return;
    CCObject* key = action->getOriginalTarget();
    auto found = m_hashTargets.find(key);
    if (found == m_hashTargets.end()) return;
    const unsigned int index = ccArrayGetIndexOfObject(found->second->actions, action);
    if (index != CC_INVALID_INDEX) removeActionAt(*found->second, index);
}

void CCActionManager::removeActionAt(TargetEntry& entry, unsigned int index) {
    CCObject* action = entry.actions->arr[index];
    // An action removed during its own step must outlive that step.
    if (action == entry.currentAction) entry.salvagedAction.reset(entry.currentAction);
    ccArrayRemoveObjectAtIndex(entry.actions, index, false);

    // Keeps the stepping loop on the action that moved into the freed slot (the index may
    // wrap; the loop's increment brings it back).
    if (entry.actionIndex >= index) --entry.actionIndex;

    CCObject* target = entry.target;
    action->release();
    removeEntryIfEmpty(target);
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
    if (!target) return;
    auto found = m_hashTargets.find(target);
    if (found == m_hashTargets.end()) return;
    TargetEntry& entry = *found->second;
    if (entry.currentAction && ccArrayContainsObject(entry.actions, entry.currentAction)) {
        entry.salvagedAction.reset(entry.currentAction);
    }
    // Taken out of the array before the releases, last to first, so that destructors calling
    // back into the manager find the entry consistent.
    std::vector<CCObject*> actions(entry.actions->arr, entry.actions->arr + entry.actions->num);
    entry.actions->num = 0;
    for (auto action = actions.rbegin(); action != actions.rend(); ++action) (*action)->release();
    removeEntryIfEmpty(target);
}

void CCActionManager::removeEntryIfEmpty(CCObject* target) {
    // Looked up again: a destructor run by the releases may already have deleted the entry.
    auto found = m_hashTargets.find(target);
    if (found == m_hashTargets.end() || found->second->actions->num != 0) return;
    if (&*found->second == m_pCurrentTarget) {
        m_bCurrentTargetSalvaged = true;  // deleted once its turn ends
    } else {
        deleteEntry(found->second);
    }
}

void CCActionManager::deleteEntry(TargetList::iterator entry) {
    if (m_bGuardingNextTarget && entry == m_nextTarget) ++m_nextTarget;
    ccArray* actions = entry->actions;
    const CCRetained<CCObject> target = std::move(entry->target);  // let go last: may destroy the node
    m_hashTargets.erase(target.get());
    m_targets.erase(entry);
    ccArrayFree(actions);
}

void CCActionManager::pauseTarget(CCObject* target) {
    auto found = m_hashTargets.find(target);
    if (found != m_hashTargets.end()) found->second->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
    auto found = m_hashTargets.find(target);
    if (found != m_hashTargets.end()) found->second->paused = false;
}

void CCActionManager::update(float dt) {
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        TargetEntry& entry = *it;
        m_pCurrentTarget = &entry;
        m_bCurrentTargetSalvaged = false;
        if (!entry.paused) {
            // The count is read again after every action: steps add and remove actions.
            for (entry.actionIndex = 0; entry.actionIndex < entry.actions->num; ++entry.actionIndex) {
                CCAction* action = static_cast<CCAction*>(entry.actions->arr[entry.actionIndex]);
                entry.currentAction = action;
                if (!action) continue;
                action->step(dt);
                if (!entry.salvagedAction && action->isDone()) {
                    action->stop();
                    // stop() may itself have removed it; otherwise drop it now.
                    if (!entry.salvagedAction) {
                        entry.currentAction = nullptr;
                        removeActionAt(entry, ccArrayGetIndexOfObject(entry.actions, action));
                    }
                }
                entry.salvagedAction.reset();
                entry.currentAction = nullptr;
            }
        }
        // Taken after the turn, so entries added during it are stepped in this pass.
        auto next = std::next(it);
        m_pCurrentTarget = nullptr;
        if (m_bCurrentTargetSalvaged && entry.actions->num == 0) {
            m_nextTarget = next;
            m_bGuardingNextTarget = true;
            deleteEntry(it);
            m_bGuardingNextTarget = false;
            next = m_nextTarget;
        }
        it = next;
    }
}

}  // namespace engine2d
