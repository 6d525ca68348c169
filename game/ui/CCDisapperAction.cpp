/*
 * Runs the removal of a placed object from the board: create locks the object in its world and
 * fixes a shrink rate, and each step recomputes the picture's turn, size and opacity from the
 * elapsed time, then has the world unlock and remove the object once the time runs out.
 */
#include "game/ui/CCDisapperAction.h"

#include "engine/graphics/CCSprite.h"
#include "game/ui/ObjectActionWorld.h"

#include <algorithm>

CCDisapperAction* CCDisapperAction::create(float duration, Brivel::PlacedObject* object,
                                           Brivel::ObjectActionWorld* world) {
    return engine2d::ccCreateWith(new CCDisapperAction(), [&](CCDisapperAction* action) {
        action->initWithDuration(duration);
        action->m_object = object;
        action->m_world = world;
        // Two thirds of the fitted size are lost over the duration: a fitted width of 90 over 2 s
        // gives 30 points a second, leaving 30 at the end.
        action->m_shrinkRate = world->objectFittedSize(object) / (action->m_fDuration * 1.5f);
        world->lockObject(object);
        return true;
    });
}

void CCDisapperAction::step(float dt) {
    // The first tick restarts the clock at zero rather than adding dt.
    m_elapsed = m_bFirstTick ? 0.0f : m_elapsed + dt;
    m_bFirstTick = false;
    const float left = m_fDuration - m_elapsed;
    if (engine2d::CCSprite* sprite = m_world->objectSprite(m_object)) {
        sprite->setRotation(130.0f * m_elapsed);
        const engine2d::CCSize size = m_world->objectFittedSize(m_object) - m_shrinkRate * m_elapsed;
        const float contentWidth = sprite->getContentSize().width;
        // A picture of zero width keeps its scale, so there is no division by zero.
        if (contentWidth > 0) sprite->setScale(size.width / contentWidth);
        sprite->setOpacity(
            static_cast<std::uint8_t>(std::clamp(static_cast<int>(left / m_fDuration * 255), 0, 255)));
    }
    if (left <= 0) {
        m_world->unlockObject(m_object);
        m_world->removeObject(m_object);
    }
}
