/*
 * Chains two finite actions into one interval whose duration is their sum, and builds longer
 * chains by nesting pairs from left to right. update maps the overall progress onto one child,
 * using the first action's share of the duration. It starts a child when that child becomes
 * current, and it finishes or rewinds the other child when progress crosses the split.
 */
#include "engine/core/CCSequence.h"

#include "engine/core/ExtraAction.h"

#include <cassert>

namespace engine2d {

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
    return ccCreateWith(new CCSequence(), [&](CCSequence* s) { return s->initWithTwoActions(first, second); });
}

CCSequence* CCSequence::create(CCFiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    CCSequence* sequence = createWithVariableList(first, args);
    va_end(args);
    return sequence;
}

CCSequence* CCSequence::createWithVariableList(CCFiniteTimeAction* first, va_list args) {
    if (!first) return nullptr;
    CCSequence* sequence = nullptr;
    CCFiniteTimeAction* previous = first;
    // Example: a, b, c, null gives (a, b) on the first pass and ((a, b), c) on the second.
    while (auto* next = va_arg(args, CCFiniteTimeAction*)) {
        sequence = createWithTwoActions(previous, next);
        previous = sequence;
    }
    return sequence ? sequence : createWithTwoActions(first, ExtraAction::create());
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
    assert(first && second && "CCSequence: both actions must be given");
    if (!first || !second) return false;
    initWithDuration(first->getDuration() + second->getDuration());
    m_pActions[0].reset(first);
    m_pActions[1].reset(second);
    return true;
}

CCObject* CCSequence::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCSequence*>(zone->m_pCopyObject) : new CCSequence();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    auto* first = static_cast<CCFiniteTimeAction*>(m_pActions[0]->copy());
    auto* second = static_cast<CCFiniteTimeAction*>(m_pActions[1]->copy());
    copy->initWithTwoActions(first, second);
    first->release();
    second->release();
    return copy;
}

void CCSequence::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Example: child durations of 1 and 3 give a total of 4 and a split of 0.25.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    // With nothing updated yet, the next update starts whichever child it lands on.
    m_last = -1;
}

void CCSequence::stop() {
    // Only the child updated last can still be running, so only that child is stopped.
    if (m_last != -1) m_pActions[m_last]->stop();
    CCActionInterval::stop();
}

void CCSequence::update(float t) {
    int found;
    float newT;
    if (t < m_split) {
        found = 0;
        // Example: with a split of 0.25, an overall t of 0.1 maps to 0.4 in the first action.
        newT = m_split != 0.0f ? t / m_split : 1.0f;
        if (m_last == 1) {
            // Running backwards into the first action.
            m_pActions[1]->update(0.0f);
            m_pActions[1]->stop();
        }
    } else {
        found = 1;
        // Example: with a split of 0.25, an overall t of 0.625 maps to 0.5 in the second action. A
        // split of 1 leaves the second action no time, so it is set straight to its end.
        newT = m_split == 1.0f ? 1.0f : (t - m_split) / (1.0f - m_split);
        if (m_last == -1) {
            // The first action was skipped over: run it whole.
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            // The first action is brought to its end before the second takes over, so its final
            // state is always applied.
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    }

    CCFiniteTimeAction* action = m_pActions[found];
    // A child that is still current and already done is not updated again.
    if (found == m_last && action->isDone()) return;
    if (found != m_last) action->startWithTarget(m_pTarget);
    action->update(newT);
    m_last = found;
}

CCSequence* CCSequence::reverse() {
    CCFiniteTimeAction* second = m_pActions[1]->reverse();
    CCFiniteTimeAction* first = m_pActions[0]->reverse();
    // The reversed pair runs in swapped order: the second action's reverse comes first, then the
    // first action's reverse.
    return first && second ? createWithTwoActions(second, first) : nullptr;
}

}  // namespace engine2d
