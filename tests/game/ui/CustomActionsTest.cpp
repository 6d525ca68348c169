/*
 * Exercises the game's custom actions on a sprite held by the running scene. Tables of samples
 * drive an action by hand: startWithTarget, a first step(0) that only starts its clock, then steps
 * of set seconds; behaviour that stops actions or removes nodes goes through the director's frames
 * with frame() and run(). FakeWorld stands in for the playfield, answers with one sprite and a 60
 * x 60 fitted size, and records lock, unlock and remove calls in order so each test can compare
 * the whole sequence. Actions that leave their target are retained so they can still be queried
 * afterwards.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCMoveBy.h"
#include "engine/graphics/CCSprite.h"
#include "game/ui/CCApperAction.h"
#include "game/ui/CCBoundenceAction.h"
#include "game/ui/CCBubble.h"
#include "game/ui/CCDisapperAction.h"
#include "game/ui/CCFlyTailAction.h"
#include "game/ui/CCMoveToDisapper.h"
#include "game/ui/LRTuoyuanBy.h"
#include "game/ui/ObjectActionWorld.h"
#include "game/ui/RotateWithAction.h"
#include "game/ui/RotationDelegate.h"
#include "game/ui/SpriteWithTailHelper.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine2d;
using gameuitest::GameUiStage;
using gameuitest::near;

namespace {

using Log = std::vector<std::string>;

// The actions run on a sprite of a 100 x 100 texture in the running scene. Sample-time tables
// step an action by hand (its start, then the engine's step with each frame's seconds); what
// stops or removes nodes runs through the director's frames.
class CustomActions : public GameUiStage {
protected:
    void SetUp() override {
        GameUiStage::SetUp();
        sprite = CCSprite::createWithTexture(solidTexture(100, 100, 0xFFFFFFFF));
        scene->addChild(sprite);
    }

    CCSprite* sprite = nullptr;  // held by the scene
};

// The playfield world as the object actions see it: one object, its sprite and fitted size.
class FakeWorld : public Brivel::ObjectActionWorld {
public:
    // Each call appends a word, so tests check both which calls were made and their order.
    void lockObject(Brivel::PlacedObject*) override { log.push_back("lock"); }
    void unlockObject(Brivel::PlacedObject*) override { log.push_back("unlock"); }
    void removeObject(Brivel::PlacedObject*) override { log.push_back("remove"); }
    CCSprite* objectSprite(Brivel::PlacedObject*) override { return sprite; }
    // With the 100-point texture, a scale of 0.6 gives this 60-point width.
    CCSize objectFittedSize(Brivel::PlacedObject*) override { return CCSize(60, 60); }

    CCSprite* sprite = nullptr;
    Log log;
};

// FakeWorld ignores the object argument, so this address is only passed along and never read by
// the fake.
Brivel::PlacedObject* const kObject = reinterpret_cast<Brivel::PlacedObject*>(0x1000);

}  // namespace

TEST_F(CustomActions, MoveToDisapperHidesTheNodeBeforeTheEnd) {
    sprite->setPosition(CCPoint(0, 0));
    CCMoveToDisapper* move = CCMoveToDisapper::create(1.0f, CCPoint(100, 0));
    move->startWithTarget(sprite);
    move->step(0);
    float hiddenAt = -1;
    // Steps of 0.03 s move the sprite 3 points each; hiddenAt keeps the x from before the step
    // that hid it, and the loop ends as soon as the sprite is hidden.
    for (int i = 0; i < 40 && sprite->isVisible(); ++i) {
        const float before = sprite->getPosition().x;
        move->step(0.03f);
        if (!sprite->isVisible()) hiddenAt = before;
    }
    // The first update that starts within 10 points of the end hides it, mid-move.
    EXPECT_GT(hiddenAt, 90.0f);
    EXPECT_LT(hiddenAt, 93.1f);
    EXPECT_LT(sprite->getPosition().x, 100.0f);
    while (!move->isDone()) move->step(0.03f);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 100.0f);

    // Moves made by others meanwhile stay in effect.
    sprite->setPosition(CCPoint(0, 0));
    CCMoveToDisapper* other = CCMoveToDisapper::create(1.0f, CCPoint(100, 0));
    other->startWithTarget(sprite);
    other->step(0);
    other->step(0.5f);
    sprite->setPosition(sprite->getPosition() + CCPoint(0, 30));
    other->step(0.5f);
    EXPECT_TRUE(near(sprite->getPosition(), CCPoint(100, 30)));
}

TEST_F(CustomActions, BubbleRisesWithADyingSwayAndStopsNearTheEndHeight) {
    // 80 points a second from y = 0 to y = 100, waiting 20 / 80 s first; frames of 1/16 s.
    sprite->setPosition(CCPoint(50, 0));
    CCBubble* bubble = CCBubble::create(1.0f, CCPoint(50, 0), CCPoint(50, 100), 20.0f, 0.0f, 80.0f);
    // Retained so isDone and release still work after the action stops itself.
    bubble->retain();
    sprite->runAction(bubble);
    frame(0.0625);
    frame(0.0625);
    // The wait is 20 / 80 = 0.25 s, and three frames make only 0.1875 s, so the sprite has not
    // moved.
    frame(0.0625);  // t = 0.1875: still waiting
    EXPECT_TRUE(near(sprite->getPosition(), CCPoint(50, 0)));

    float lastY = 0;
    // Starting above 255 lets the first opacity check pass whatever the sprite starts at.
    int lastOpacity = 256;
    int frames = 0;
    // At most 40 frames; each must keep y rising, x within 17.25 of 50 and opacity not increasing,
    // until the bubble hides the sprite.
    while (sprite->isVisible() && frames++ < 40) {
        frame(0.0625);
        const CCPoint at = sprite->getPosition();
        EXPECT_GE(at.y, lastY);
        EXPECT_LE(std::fabs(at.x - 50), 17.25f) << at.x;
        EXPECT_LE(sprite->getOpacity(), lastOpacity);
        lastY = at.y;
        lastOpacity = sprite->getOpacity();
    }
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_GT(lastY, 95.0f);
    EXPECT_LE(lastY, 105.0f);
    EXPECT_FALSE(bubble->isDone());  // never done by its own clock
    // A further 0.25 s leaves y unchanged, so it no longer moves the sprite although it is not
    // done.
    run(0.25);
    EXPECT_FLOAT_EQ(sprite->getPosition().y, lastY);  // stopped itself
    bubble->release();
}

// Creating the action already locks the object; finishing unlocks it, then removes it.
TEST_F(CustomActions, DisapperActionSpinsShrinksAndFadesTheObjectOffTheBoard) {
    FakeWorld world;
    world.sprite = sprite;
    CCDisapperAction* action = CCDisapperAction::create(0.3f, kObject, &world);
    EXPECT_EQ(world.log, Log{"lock"});  // from creation

    const struct {
        float dt;
        float rotation;
        float width;  // of the picture
        int opacity;
    } samples[] = {
        {0.0f, 0, 60, 255},        // the first step only starts the clock
        {0.15f, 19.5f, 40, 127},
        {0.15f, 39, 20, 0},        // a third of the fitted size
    };
    action->startWithTarget(sprite);
    for (const auto& s : samples) {
        action->step(s.dt);
        EXPECT_NEAR(sprite->getRotation(), s.rotation, 1e-3f);
        // Scale times the 100-point texture gives the width in points.
        EXPECT_NEAR(sprite->getScale() * 100, s.width, 1e-3f);
        EXPECT_EQ(sprite->getOpacity(), s.opacity);
    }
    EXPECT_EQ(world.log, (Log{"lock", "unlock", "remove"}));
    EXPECT_TRUE(action->isDone());
}

// The sprite starts at rotation 20, and the action begins 60 degrees earlier, at -40; halfway
// through 0.5 s scale is 0.5, rotation -10 and opacity 127.
TEST_F(CustomActions, ApperActionGrowsAndTurnsTheObjectIntoItsPlace) {
    FakeWorld world;
    world.sprite = sprite;
    sprite->setScale(1.0f);
    sprite->setRotation(20.0f);
    CCApperAction* action = CCApperAction::create(0.5f, kObject, &world);
    EXPECT_EQ(world.log, Log{"lock"});

    const struct {
        float dt;
        float scale;
        float rotation;
        int opacity;
    } samples[] = {
        {0.0f, 0.0f, -40.0f, 0},
        {0.25f, 0.5f, -10.0f, 127},
        {0.25f, 1.0f, 20.0f, 255},  // exactly its own values at the end
    };
    action->startWithTarget(sprite);
    for (const auto& s : samples) {
        action->step(s.dt);
        EXPECT_FLOAT_EQ(sprite->getScale(), s.scale);
        EXPECT_FLOAT_EQ(sprite->getRotation(), s.rotation);
        EXPECT_EQ(sprite->getOpacity(), s.opacity);
    }
    // Unlike the disappear action, it ends with an unlock and no remove.
    EXPECT_EQ(world.log, (Log{"lock", "unlock"}));
}

TEST_F(CustomActions, FlyTailActionFliesWithATrailAndLeavesAtTheEnd) {
    CCNode* flight = CCNode::create();
    for (int i = 0; i < 3; ++i) flight->addChild(CCNode::create());
    // Halfway from (0, 0) to (0, 100) the node is at (0, 50), and child i sits 10 i points behind
    // it, opposite the direction of flight.
    CCFlyTailAction* action = CCFlyTailAction::create(1.0f, CCPoint(0, 0), CCPoint(0, 100), 7, 10.0f);
    action->startWithTarget(flight);
    action->step(0);
    action->step(0.5f);
    EXPECT_TRUE(near(flight->getPosition(), CCPoint(0, 50)));
    for (unsigned int i = 0; i < 3; ++i) {
        auto* child = static_cast<CCNode*>(flight->getChildren()->objectAtIndex(i));
        EXPECT_TRUE(near(child->getPosition(), CCPoint(0, -10.0f * static_cast<float>(i))));
    }

    // Start and end together: nothing moves, the trail lies along (1, 0), and the node leaves.
    flight->retain();
    scene->addChild(flight);
    flight->setPosition(CCPoint(30, 30));
    flight->runAction(CCFlyTailAction::create(0.2f, CCPoint(30, 30), CCPoint(30, 30), 7, 10.0f));
    frame();
    EXPECT_TRUE(near(flight->getPosition(), CCPoint(30, 30)));
    // With no direction, the third child lies 2 x 10 points back along x, at (-20, 0).
    EXPECT_TRUE(near(static_cast<CCNode*>(flight->getChildren()->objectAtIndex(2))->getPosition(), CCPoint(-20, 0)));
    // 0.3 s passes the 0.2 s duration, after which the node has no parent.
    run(0.3);
    EXPECT_EQ(flight->getParent(), nullptr);
    flight->release();
}

namespace {

// Records each target the action reports as finished, so tests can check there was exactly one
// call.
class RotationLog : public RotationDelegate {
public:
    void onRotationFinished(CCNode* target) override { targets.push_back(target); }
    std::vector<CCNode*> targets;
};

}  // namespace

TEST_F(CustomActions, RotateWithActionTurnsTheNodeAlongItsPath) {
    const struct {
        CCPoint delta;
        float rotation;
    } cases[] = {
        {CCPoint(0, 0), -45},      // no movement: straight down, plus 45
        {CCPoint(100, 0), 45},
        {CCPoint(-100, 0), 225},
        {CCPoint(0, 100), 135},
        {CCPoint(100, 100), 90},
    };
    for (const auto& c : cases) {
        RotationLog delegate;
        sprite->setPosition(CCPoint(0, 0));
        RotateWithAction* action = RotateWithAction::create(CCMoveBy::create(0.5f, c.delta), &delegate);
        // Retained so getTarget can be read after the action finishes and is dropped.
        action->retain();
        sprite->runAction(action);
        frame();
        frame(0.1);
        EXPECT_NEAR(sprite->getRotation(), c.rotation, 0.01f) << c.delta.x << ", " << c.delta.y;
        run(0.5);
        // After the 0.5 s move, the delegate got the sprite once and the action has no target
        // left.
        EXPECT_EQ(delegate.targets, std::vector<CCNode*>{sprite});
        EXPECT_EQ(action->getTarget(), nullptr);
        action->release();
    }

    RotationLog delegate;
    RotateWithAction* original = RotateWithAction::create(CCDelayTime::create(1), &delegate);
    // The copy reports to the same delegate as the action it was copied from.
    auto* copy = static_cast<RotateWithAction*>(original->copy());
    copy->startWithTarget(sprite);
    copy->step(0);
    copy->step(1.0f);
    EXPECT_TRUE(copy->isDone());
    EXPECT_EQ(delegate.targets, std::vector<CCNode*>{sprite});
    copy->release();
}

TEST_F(CustomActions, BoundenceActionBouncesOnceThenStopsTheNodesActions) {
    sprite->setScale(2.0f);
    sprite->runAction(CCMoveBy::create(10.0f, CCPoint(100, 0)));
    // Both actions run together; the bounce is checked to stop the 10 s move too.
    sprite->runAction(CCBoundenceAction::create(5.0f, 2.0f));
    frame();
    // The scale drops at once to 75 % of 2, and returns to 2 about 0.1 s later.
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.5f);  // 75 % at once
    run(0.1);
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);  // back about 0.1 s later
    run(0.12);
    // Every action of the node has stopped, about 0.2 s in.
    const float x = sprite->getPosition().x;
    EXPECT_GT(x, 0.0f);
    run(0.5);
    // x moved before the stop and no longer changes, so the move was stopped as well.
    EXPECT_FLOAT_EQ(sprite->getPosition().x, x);
}

TEST_F(CustomActions, LRTuoyuanByGoesOnceAroundTheEllipse) {
    // The rect holds the centre (100, 50), semi-axis 60 and focal distance 20, so the other
    // semi-axis is sqrt(60 x 60 - 20 x 20), about 56.5685.
    LRTuoyuanBy* orbit = LRTuoyuanBy::create(1.5f, CCRect(100, 50, 60, 20));
    orbit->startWithTarget(sprite);
    const struct {
        float t;
        CCPoint at;
    } samples[] = {
        {0.0f, CCPoint(40, 50)},       {0.25f, CCPoint(100, 106.5685f)}, {0.5f, CCPoint(160, 50)},
        {0.75f, CCPoint(100, -6.5685f)}, {1.0f, CCPoint(40, 50)},
    };
    for (const auto& s : samples) {
        // update takes the fraction of the run directly: left at 0, top at 0.25, right at 0.5,
        // bottom at 0.75.
        orbit->update(s.t);
        EXPECT_TRUE(near(sprite->getPosition(), s.at, 1e-3f)) << s.t;
    }
    // A focal distance beyond the semi-axis gives a flat path.
    LRTuoyuanBy* flat = LRTuoyuanBy::create(1.0f, CCRect(0, 0, 10, 20));
    flat->startWithTarget(sprite);
    flat->update(0.25f);
    EXPECT_TRUE(near(sprite->getPosition(), CCPoint(0, 0), 1e-3f));
}

TEST_F(CustomActions, SpriteWithTailHelperKeepsFadingCopiesBehindTheHead) {
    CCNode* parent = CCNode::create();
    scene->addChild(parent);
    auto* trail = new SpriteWithTailHelper(parent, solidFrame(64, 64), 3, CCPoint(10, 10), CCPoint(1, 0), 8.0f);
    ASSERT_EQ(trail->copies.size(), 3u);
    EXPECT_FLOAT_EQ(trail->baseScale, 0.0625f);  // min(64 / 1024, 64 / 682)
    const int opacities[] = {255, 53, 26};
    for (int i = 0; i < 3; ++i) {
        CCSprite* copy = trail->copies[static_cast<std::size_t>(i)];
        // Each copy is tagged with its index, and a lower index lies higher, so the head is drawn
        // on top.
        EXPECT_EQ(parent->getChildByTag(i), copy);
        EXPECT_EQ(copy->getZOrder(), 3 - i);
        EXPECT_EQ(copy->getOpacity(), opacities[i]);
        EXPECT_TRUE(near(copy->getPosition(), CCPoint(10, 10)));
    }

    trail->setPosition(CCPoint(100, 50));
    EXPECT_TRUE(near(trail->copies[1]->getPosition(), CCPoint(10, 10)));  // the head only
    // updateTail lines the copies up 8 points apart behind the head, opposite the direction (1,
    // 0).
    trail->updateTail();
    EXPECT_TRUE(near(trail->copies[1]->getPosition(), CCPoint(92, 50)));
    EXPECT_TRUE(near(trail->copies[2]->getPosition(), CCPoint(84, 50)));
    trail->setScale(2.0f);
    // Each copy's scale is the given scale times baseScale: 2 x 0.0625 = 0.125.
    EXPECT_FLOAT_EQ(trail->copies[2]->getScale(), 0.125f);

    trail->start();
    EXPECT_TRUE(trail->running);
    trail->pause();
    EXPECT_FALSE(trail->running);
    // Deleting the helper takes all its copies off the parent.
    delete trail;
    EXPECT_EQ(parent->getChildren()->count(), 0u);

    logLines.clear();
    // With no frame, no copies are made and one line is logged; setVisible and update then have no
    // copy to change.
    SpriteWithTailHelper empty(parent, nullptr, 3, CCPointZero, CCPoint(1, 0), 8.0f);
    empty.setVisible(false);
    empty.update(1.0f / 60);
    EXPECT_TRUE(empty.copies.empty());
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(CustomActions, SpriteWithTailHelperHidesShowsAndStepsItsWholeTrail) {
    CCNode* parent = CCNode::create();
    scene->addChild(parent);
    SpriteWithTailHelper trail(parent, solidFrame(64, 64), 4, CCPoint(0, 0), CCPoint(0, 1), 5.0f);
    trail.setVisible(false);
    for (CCSprite* copy : trail.copies) EXPECT_FALSE(copy->isVisible());
    trail.setVisible(true);
    for (CCSprite* copy : trail.copies) EXPECT_TRUE(copy->isVisible());

    // The head moves, the frame's step brings the copies behind it along the direction.
    trail.setPosition(CCPoint(30, 40));
    // update lines the copies up 5 points apart below the head, opposite the direction (0, 1).
    trail.update(1.0f / 60);
    for (std::size_t i = 0; i < trail.copies.size(); ++i) {
        EXPECT_TRUE(near(trail.copies[i]->getPosition(), CCPoint(30, 40 - 5.0f * static_cast<float>(i))));
    }
}
