/*
 * Builds an action that runs two finite-time actions over one span. The shorter action is padded
 * with a trailing delay, so both can take one shared progress value. Longer lists become a
 * left-nested chain of two-action spawns, and each level is padded again. Copy, start, stop,
 * update and reverse all forward to the two stored actions.
 */
#include "engine/core/CCSpawn.h"

#include "engine/core/CCDelayTime.h"
#include "engine/core/CCSequence.h"
#include "engine/core/ExtraAction.h"

#include <algorithm>
#include <cassert>

namespace engine2d {

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
    return ccCreateWith(new CCSpawn(), [&](CCSpawn* s) { return s->initWithTwoActions(first, second); });
}

CCSpawn* CCSpawn::create(CCFiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    CCSpawn* spawn = createWithVariableList(first, args);
    va_end(args);
    return spawn;
}

// For (a, b, c, null) the loop yields spawn(spawn(a, b), c). With durations 1, 3 and 2, the inner
// spawn lasts 3 with a padded by 2, and c is then padded by 1.
CCSpawn* CCSpawn::createWithVariableList(CCFiniteTimeAction* first, va_list args) {
    if (!first) return nullptr;
    CCSpawn* spawn = nullptr;
    CCFiniteTimeAction* previous = first;
    while (auto* next = va_arg(args, CCFiniteTimeAction*)) {
        spawn = createWithTwoActions(previous, next);
        previous = spawn;
    }
    return spawn ? spawn : createWithTwoActions(first, ExtraAction::create());
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
    assert(first && second && "CCSpawn: both actions must be given");
    if (!first || !second) return false;
    const float d1 = first->getDuration();
    const float d2 = second->getDuration();
    // With d1 = 2 and d2 = 0.5, the duration is 2 and second becomes second followed by a 1.5
    // delay.
    initWithDuration(std::max(d1, d2));
    if (d1 > d2) {
        second = CCSequence::createWithTwoActions(second, CCDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        first = CCSequence::createWithTwoActions(first, CCDelayTime::create(d2 - d1));
    }
    m_pActions[0].reset(first);
    m_pActions[1].reset(second);
    return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCSpawn*>(zone->m_pCopyObject) : new CCSpawn();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    auto* first = static_cast<CCFiniteTimeAction*>(m_pActions[0]->copy());
    auto* second = static_cast<CCFiniteTimeAction*>(m_pActions[1]->copy());
    // The copies are released once the new spawn holds them.
    copy->initWithTwoActions(first, second);  // already padded to equal durations
    first->release();
    second->release();
    return copy;
}

void CCSpawn::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pActions[0]->startWithTarget(target);
    m_pActions[1]->startWithTarget(target);
}

void CCSpawn::stop() {
    m_pActions[0]->stop();
    m_pActions[1]->stop();
    CCActionInterval::stop();
}

// One t for both works only because their durations were made equal at init.
void CCSpawn::update(float t) {
    m_pActions[0]->update(t);
    m_pActions[1]->update(t);
}

CCSpawn* CCSpawn::reverse() {
    CCFiniteTimeAction* first = m_pActions[0]->reverse();
    CCFiniteTimeAction* second = m_pActions[1]->reverse();
    return first && second ? createWithTwoActions(first, second) : nullptr;
}

}  // namespace engine2d
