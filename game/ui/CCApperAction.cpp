/*
 * Makes a locked placed object appear. Its picture grows from nothing, turns the last 60 degrees
 * into its rotation and fades in. When the time is up the picture snaps to its final scale,
 * rotation and full opacity, and the world unlocks the object. The final values are read at
 * creation.
 */
#include "game/ui/CCApperAction.h"

#include "engine/graphics/CCSprite.h"
#include "game/ui/ObjectActionWorld.h"

#include <algorithm>

CCApperAction* CCApperAction::create(float duration, Brivel::PlacedObject* object, Brivel::ObjectActionWorld* world) {
    return engine2d::ccCreateWith(new CCApperAction(), [&](CCApperAction* action) {
        action->initWithDuration(duration);
        action->m_object = object;
        action->m_world = world;
        if (engine2d::CCSprite* sprite = world->objectSprite(object)) {
            action->m_finalScale = sprite->getScale();
            action->m_finalRotation = sprite->getRotation();
        }
        // The rates run each value to its final value over the duration. For example, over 0.5 s
        // to scale 2 the rate is 4 a second, so at 0.25 s the scale is 1, the turn is 30 degrees
        // short and the opacity is 127.
        action->m_scaleRate = action->m_finalScale / action->m_fDuration;
        action->m_rotationRate = 60.0f / action->m_fDuration;
        action->m_opacityRate = 255.0f / action->m_fDuration;
        world->lockObject(object);
        return true;
    });
}

void CCApperAction::step(float dt) {
    // The first tick counts as time 0, so the first frame always starts from nothing.
    m_elapsed = m_bFirstTick ? 0.0f : m_elapsed + dt;
    m_bFirstTick = false;
    engine2d::CCSprite* sprite = m_world->objectSprite(m_object);
    const bool done = m_elapsed >= m_fDuration;
    if (sprite && !done) {
        sprite->setRotation(m_rotationRate * m_elapsed + m_finalRotation - 60.0f);
        sprite->setScale(m_scaleRate * m_elapsed);
        sprite->setOpacity(static_cast<std::uint8_t>(std::clamp(static_cast<int>(m_opacityRate * m_elapsed), 0, 255)));
    }
    if (done) {
        m_world->unlockObject(m_object);
        if (sprite) {
            sprite->setOpacity(255);
            sprite->setRotation(m_finalRotation);
            sprite->setScale(m_finalScale);
        }
    }
}
