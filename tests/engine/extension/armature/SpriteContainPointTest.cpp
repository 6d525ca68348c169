/*
 * Checks that isSpriteContainPoint turns a world point into the sprite's node space, writes that
 * local point to its out parameter even on a miss, and tests it against the content rectangle with
 * the edges counted inside.
 */
#include "engine/extension/armature/SpriteContainPoint.h"
#include "engine/graphics/CCSprite.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;

TEST(SpriteContainPoint, TestsTheUntransformedRectangleEdgesIncluded) {
    auto* sprite = new CCSprite();  // geometry only: no texture, no GL
    sprite->setContentSize(CCSize(20.0f, 10.0f));
    sprite->setAnchorPoint(CCPoint(0.0f, 0.0f));
    sprite->setPosition(CCPoint(100.0f, 50.0f));

    struct Case {
        CCPoint world;
        bool inside;
        CCPoint local;
    };
    const Case cases[] = {
        {{105.0f, 55.0f}, true, {5.0f, 5.0f}},
        {{100.0f, 50.0f}, true, {0.0f, 0.0f}},
        {{120.0f, 60.0f}, true, {20.0f, 10.0f}},
        {{121.0f, 55.0f}, false, {21.0f, 5.0f}},
        {{99.0f, 49.0f}, false, {-1.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        // Seeded far off, so each case shows that the call wrote local itself, including for
        // points that fall outside.
        CCPoint local(-100.0f, -100.0f);
        EXPECT_EQ(isSpriteContainPoint(sprite, c.world, local), c.inside) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        EXPECT_NEAR(local.y, c.local.y, 1e-4f);
    }

    sprite->setScale(2.0f);  // the rectangle is taken in node space
    CCPoint local;
    // Scaled by 2 about the anchor at (100, 50): (139 - 100) / 2 = 19.5 and (69 - 50) / 2 = 9.5,
    // which lies inside the unscaled 20 by 10 rectangle.
    EXPECT_TRUE(isSpriteContainPoint(sprite, CCPoint(139.0f, 69.0f), local));
    EXPECT_NEAR(local.x, 19.5f, 1e-4f);
    sprite->release();
}
