#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"

namespace engine2d {
class CCSprite;
}

namespace Brivel {

// One walking money tree of the forest boss. Launched from the left end, it crosses at 200
// points per second, slows to 30 at a fifth (rightwards) or two fifths (leftwards) of the way,
// after 20 slow frames hops up, shakes where its centre reaches the shake height, falls back and
// walks on at 200, turning at both ends. Its owner steps it with update.
class CCForestsEffect : public engine2d::CCNode {
public:
    // A resting walker between the two points, widened by half its width. Autoreleased.
    static CCForestsEffect* create(const engine2d::CCPoint& left, const engine2d::CCPoint& right, int bossMode);

    // Starts from the left end, walking right (direction is its facing).
    void startWalk(const engine2d::CCPoint& left, const engine2d::CCPoint& right, int direction);
    void setFacing(bool right);
    void update(float dt) override;
    void move(bool right, float dt);

    // Seconds a launched walker walks before it rests at the next end; 0: it never rests.
    float restAfter = 0.0f;

    int bossMode = 1;
    bool resting = true;
    engine2d::CCPoint leftEnd;
    engine2d::CCPoint rightEnd;
    float speed = 200.0f;    // points per second, sideways
    float walkTime = 0.0f;   // seconds since the walk started
    float totalTime = 0.0f;  // seconds since creation
    bool facingRight = true;
    bool movingRight = true;
    int riseSpeed = 0;  // points per second, up
    int slowFrames = 0;
    bool falling = false;
    int shakeStep = 0;  // 0: none
    engine2d::CCPoint position;
    engine2d::CCSprite* tree = nullptr;  // child; null without its picture

private:
    bool initWithEnds(const engine2d::CCPoint& left, const engine2d::CCPoint& right, int mode);
    void setEnds(const engine2d::CCPoint& left, const engine2d::CCPoint& right);
    void shakeTo(float skew);
    void placeTree();

    engine2d::CCSize treeSize_;  // scaled
};

}  // namespace Brivel
