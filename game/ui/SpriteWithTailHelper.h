#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"

#include <vector>

namespace engine2d {
class CCNode;
class CCSprite;
class CCSpriteFrame;
}  // namespace engine2d

// A sprite with a trail of fading copies behind it, all children of a parent node. The head is
// copy 0 (tag 0, on top); copy i has tag i. The owner moves the head and calls updateTail each
// frame; it creates the helper with its constructor and deletes it.
class SpriteWithTailHelper {
public:
    // count sprites of the frame at the position (none for a null frame, with one log line).
    SpriteWithTailHelper(engine2d::CCNode* parent, engine2d::CCSpriteFrame* frame, unsigned int count,
                         const engine2d::CCPoint& position, const engine2d::CCPoint& direction, float spacing);
    // Takes every copy off the parent (with clean-up).
    virtual ~SpriteWithTailHelper();
    SpriteWithTailHelper(const SpriteWithTailHelper&) = delete;
    SpriteWithTailHelper& operator=(const SpriteWithTailHelper&) = delete;

    // Copy i goes to head - i x spacing x direction.
    virtual void updateTail();
    // The per-frame step of an owner that moves the head: the copies follow it. The trail's
    // spacing is fixed, so the frame's length does not change where they go.
    void update(float dt);
    // Moves the head only.
    void setPosition(const engine2d::CCPoint& position);
    // Shows or hides every copy.
    void setVisible(bool visible);
    // The parent's children tagged 0 to count - 1 take factor x the base scale.
    void setScale(float factor);
    // The running flag; nothing on the screen changes.
    void start() { running = true; }
    void pause() { running = false; }
    void resume() { running = true; }

    engine2d::CCNode* parent = nullptr;  // not owned
    unsigned int count = 0;
    std::vector<engine2d::CCRetained<engine2d::CCSprite>> copies;  // the head first
    float baseScale = 1.0f;
    float spacing = 0.0f;  // points
    bool running = false;
    engine2d::CCPoint direction;
};
