/*
 * Implements the scene-graph node: placement fields with a cached node-to-parent transform, a
 * retained child array sorted lazily by z-order and order of arrival, and the enter, exit and
 * cleanup lifecycle. Placement setters mark the transform and its inverse dirty,
 * nodeToParentTransform rebuilds the matrix only then, and the world conversions chain these
 * matrices up the parent pointers. Adding and removing children run the lifecycle callbacks when
 * the parent is running. Timers and actions go through the scheduler and action manager taken from
 * the director at construction and are paused while the node is not running.
 */
#include "engine/core/CCNode.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCActionManager.h"
#include "engine/core/CCCamera.h"
#include "engine/core/CCComponentContainer.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCGridBase.h"
#include "engine/core/CCGridPass.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCTouch.h"
#include "engine/core/ccAngles.h"
#include "engine/graphics/CCGLProgram.h"

#include <cassert>
#include <cmath>
#include <vector>

namespace engine2d {

namespace {

// Feeds the order of arrival of added and reordered children; wraps after 2^32 additions.
std::uint32_t g_globalOrderOfArrival = 1;

// No bounds check here; callers keep the index below the count.
CCNode* childAt(CCArray* children, unsigned int index) {
    return static_cast<CCNode*>(children->objectAtIndex(index));
}

// Calls fn on every child, reading the count anew after each call so that children added by a
// callback are reached too. Each child is held for the length of its call, so a callback that
// removes it (or a sibling) cannot free it under our feet.
template <class Fn>
void forEachChild(CCArray* children, Fn&& fn) {
    if (!children) return;
    for (unsigned int i = 0; i < children->count(); ++i) {
        CCNode* child = childAt(children, i);
        const CCScopedHold hold(child);
        fn(child);
    }
}

// The hold keeps the child alive through its own visit even if that visit removes it from this
// node.
void visitChild(CCNode* child) {
    const CCScopedHold hold(child);
    child->visit();
}

// Child a sorts after child b.
bool sortsAfter(CCNode* a, CCNode* b) {
    // Example: z-orders 1 and 1 with arrivals 7 and 3: the first sorts after the second; z-order
    // -1 always sorts before 0.
    return a->getZOrder() > b->getZOrder() ||
           (a->getZOrder() == b->getZOrder() && a->getOrderOfArrival() > b->getOrderOfArrival());
}

}  // namespace

// Every node starts with the director's shared action manager and scheduler, held for its
// lifetime.
CCNode::CCNode() : m_pComponentContainer(std::make_unique<CCComponentContainer>(this)) {
    CCDirector* director = CCDirector::sharedDirector();
    m_pActionManager.reset(director->getActionManager());
    m_pScheduler.reset(director->getScheduler());
}

CCNode::~CCNode() {
    // First, while the scheduler is still held: detaching unschedules the update.
    m_pComponentContainer->removeAll();
    // Then the held objects, in this order, before the children lose their parent.
    m_pActionManager.reset();
    m_pScheduler.reset();
    m_pCamera.reset();
    m_pGrid.reset();
    m_pShaderProgram.reset();
    m_pUserObject.reset();
    if (m_pChildren) {
        // Children outliving us (held elsewhere) must not point at a freed parent.
        for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->setParent(nullptr);
        m_pChildren.reset();
    }
}

CCNode* CCNode::create() {
    return ccCreateWith(new CCNode(), [](CCNode* node) { return node->init(); });
}

bool CCNode::init() { return true; }

void CCNode::setZOrder(int zOrder) {
    setZOrderNoReorder(zOrder);
    // The parent also gives the node a new order of arrival, so among equal z-orders it moves
    // behind its siblings.
    if (m_pParent) m_pParent->reorderChild(this, zOrder);
}

void CCNode::setZOrderNoReorder(int zOrder) { m_nZOrder = zOrder; }
int CCNode::getZOrder() { return m_nZOrder; }
void CCNode::setVertexZ(float vertexZ) { m_fVertexZ = vertexZ; }
float CCNode::getVertexZ() { return m_fVertexZ; }

void CCNode::setScaleX(float scaleX) {
    m_fScaleX = scaleX;
    markTransformDirty();
}

float CCNode::getScaleX() { return m_fScaleX; }

void CCNode::setScaleY(float scaleY) {
    m_fScaleY = scaleY;
    markTransformDirty();
}

float CCNode::getScaleY() { return m_fScaleY; }

void CCNode::setScale(float scale) {
    m_fScaleX = m_fScaleY = scale;
    markTransformDirty();
}

// Only the x scale is returned; after different setScaleX and setScaleY calls the y scale is not
// seen here.
float CCNode::getScale() { return m_fScaleX; }

void CCNode::setPosition(const CCPoint& position) {
    m_obPosition = position;
    markTransformDirty();
}

const CCPoint& CCNode::getPosition() { return m_obPosition; }

void CCNode::setPosition(float x, float y) { setPosition(CCPoint(x, y)); }

// Both pointers must be valid; they are written without a check.
void CCNode::getPosition(float* x, float* y) {
    *x = m_obPosition.x;
    *y = m_obPosition.y;
}

void CCNode::setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
float CCNode::getPositionX() { return m_obPosition.x; }
void CCNode::setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
float CCNode::getPositionY() { return m_obPosition.y; }

void CCNode::setSkewX(float skewX) {
    m_fSkewX = skewX;
    markTransformDirty();
}

float CCNode::getSkewX() { return m_fSkewX; }

void CCNode::setSkewY(float skewY) {
    m_fSkewY = skewY;
    markTransformDirty();
}

float CCNode::getSkewY() { return m_fSkewY; }

void CCNode::setAnchorPoint(const CCPoint& anchorPoint) {
    // An equal anchor returns early, leaving the cached transform valid.
    if (anchorPoint.equals(m_obAnchorPoint)) return;
    m_obAnchorPoint = anchorPoint;
    // Example: content 200x100 and anchor (0.5, 0.5) give (100, 50) in points.
    m_obAnchorPointInPoints =
        CCPoint(m_obContentSize.width * anchorPoint.x, m_obContentSize.height * anchorPoint.y);
    markTransformDirty();
}

const CCPoint& CCNode::getAnchorPoint() { return m_obAnchorPoint; }
const CCPoint& CCNode::getAnchorPointInPoints() { return m_obAnchorPointInPoints; }

void CCNode::setContentSize(const CCSize& contentSize) {
    if (contentSize.equals(m_obContentSize)) return;
    m_obContentSize = contentSize;
    // The normalised anchor is kept, so its point form follows the size: anchor (0.5, 0.5) with a
    // new 40x20 size gives (20, 10).
    m_obAnchorPointInPoints =
        CCPoint(contentSize.width * m_obAnchorPoint.x, contentSize.height * m_obAnchorPoint.y);
    markTransformDirty();
}

const CCSize& CCNode::getContentSize() { return m_obContentSize; }

// Visibility does not touch the transform cache; it only decides whether the visit runs.
void CCNode::setVisible(bool visible) { m_bVisible = visible; }
bool CCNode::isVisible() { return m_bVisible; }

void CCNode::setRotation(float rotation) {
    m_fRotationX = m_fRotationY = rotation;
    markTransformDirty();
}

float CCNode::getRotation() { return m_fRotationX; }

void CCNode::setRotationX(float rotationX) {
    m_fRotationX = rotationX;
    markTransformDirty();
}

float CCNode::getRotationX() { return m_fRotationX; }

void CCNode::setRotationY(float rotationY) {
    m_fRotationY = rotationY;
    markTransformDirty();
}

float CCNode::getRotationY() { return m_fRotationY; }

void CCNode::setOrderOfArrival(std::uint32_t orderOfArrival) { m_uOrderOfArrival = orderOfArrival; }
std::uint32_t CCNode::getOrderOfArrival() { return m_uOrderOfArrival; }
void CCNode::setGLServerState(std::uint32_t state) { m_eGLServerState = state; }
std::uint32_t CCNode::getGLServerState() { return m_eGLServerState; }

void CCNode::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_bIgnoreAnchorPointForPosition) return;
    m_bIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

bool CCNode::isIgnoreAnchorPointForPosition() { return m_bIgnoreAnchorPointForPosition; }

void CCNode::addChild(CCNode* child) {
    // The child's own z-order and tag are reused; the three-argument overload deals with null.
    addChild(child, child ? child->m_nZOrder : 0, child ? child->m_nTag : 0);
}

void CCNode::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child ? child->m_nTag : 0); }

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    // Usually a node made from a file that did not load (which has been logged): the tree goes
    // on without it.
    if (!child) {
        ccLog(LogLevel::Warning, "node", "addChild: no child to add");
        return;
    }
    // Only debug builds check this; release builds go on and add the child a second time.
    assert(!child->m_pParent && "addChild: the child already has a parent; remove it from there first");
    if (!m_pChildren) {
        // The array exists only from the first addition, which is why getChildren may return null.
        m_pChildren.reset(CCArray::createWithCapacity(4));
    }
    // The new child is appended unsorted; the flag makes the next sortAllChildren put it in place.
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->setZOrderNoReorder(zOrder);
    child->m_nTag = tag;
    child->setParent(this);
    // Each addition takes the next global arrival number, so a later child of equal z-order is
    // drawn after earlier ones.
    child->setOrderOfArrival(g_globalOrderOfArrival++);
    // A child added to a running parent enters at once: onEnter over its whole subtree, then
    // onEnterFinished.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterFinished();
    }
}

CCArray* CCNode::getChildren() { return m_pChildren; }
void CCNode::setParent(CCNode* parent) { m_pParent = parent; }
CCNode* CCNode::getParent() { return m_pParent; }

void CCNode::removeFromParent() { removeFromParentAndCleanup(true); }

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    // A node without a parent is left as is.
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeChild(CCNode* child) { removeChild(child, true); }

void CCNode::removeChild(CCNode* child, bool cleanup) {
    // A node that is not a child here is ignored, so a second removal is harmless.
    if (!m_pChildren || !m_pChildren->containsObject(child)) return;
    detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag) { removeChildByTag(tag, true); }

void CCNode::removeChildByTag(int tag, bool cleanup) {
    // Only the first child with the tag is removed; others sharing it stay.
    if (CCNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void CCNode::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (!m_pChildren || m_pChildren->count() == 0) return;
    // The callbacks below may add or remove children, so walk a held copy of the list; only
    // the children detached here leave the array, released last to first.
    std::vector<CCRetained<CCNode>> held;
    held.reserve(m_pChildren->count());
    for (CCObject* object : *m_pChildren) held.emplace_back(static_cast<CCNode*>(object));
    std::vector<CCNode*> detached;
    detached.reserve(held.size());
    for (CCNode* child : held) {
        // Checking the parent also skips a child that was removed and added back elsewhere by a
        // callback.
        if (child->m_pParent != this) continue;  // already removed by an earlier callback
        if (m_bRunning) {
            child->onExitStarting();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        // The parent pointer is cleared before the array entries go, so a callback that adds the
        // child elsewhere passes the parent check in addChild.
        child->setParent(nullptr);
        detached.push_back(child);
    }
    // A later callback may have added a detached child again, here or elsewhere: its old entry
    // is the first one, and only that one goes.
    for (auto it = detached.rbegin(); it != detached.rend(); ++it) m_pChildren->removeObject(*it);
    while (!held.empty()) held.pop_back();
}

// Order matters: exit callbacks run while the child still has its parent, cleanup follows, then
// the parent pointer is cleared and the array drops its reference.
void CCNode::detachChild(CCNode* child, bool doCleanup) {
    // An exit callback may remove it again or drop the last other reference.
    const CCScopedHold hold(child);
    if (m_bRunning) {
        child->onExitStarting();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
    m_pChildren->removeObject(child);
}

// A fresh order of arrival puts the child last among siblings of the same z-order.
void CCNode::reorderChild(CCNode* child, int zOrder) {
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(g_globalOrderOfArrival++);
    child->setZOrderNoReorder(zOrder);
}

void CCNode::sortAllChildren() {
    // reorderChild does not check membership, so a childless node may carry the flag.
    if (!m_bReorderChildDirty || !m_pChildren) return;
    // Insertion sort: cheap for the nearly sorted arrays a frame leaves behind, and stable.
    CCObject** items = m_pChildren->data->arr;
    const unsigned int count = m_pChildren->count();
    for (unsigned int i = 1; i < count; ++i) {
        CCObject* moving = items[i];
        unsigned int j = i;
        // Example: z-orders [2, -1, 2] become [-1, 2, 2], the two 2s keeping their arrival order.
        while (j > 0 && sortsAfter(static_cast<CCNode*>(items[j - 1]), static_cast<CCNode*>(moving))) {
            items[j] = items[j - 1];
            --j;
        }
        items[j] = moving;
    }
    // The flag clears only after a full pass, so an early return above leaves it set.
    m_bReorderChildDirty = false;
}

CCGridBase* CCNode::getGrid() { return m_pGrid; }

void CCNode::setGrid(CCGridBase* grid) {
    // The new grid is held and the old one released.
    m_pGrid.reset(grid);
}

int CCNode::getTag() { return m_nTag; }
void CCNode::setTag(int tag) { m_nTag = tag; }
void* CCNode::getUserData() { return m_pUserData; }
void CCNode::setUserData(void* userData) { m_pUserData = userData; }
CCObject* CCNode::getUserObject() { return m_pUserObject; }

void CCNode::setUserObject(CCObject* userObject) {
    m_pUserObject.reset(userObject);
}

CCGLProgram* CCNode::getShaderProgram() { return m_pShaderProgram; }

void CCNode::setShaderProgram(CCGLProgram* program) {
    m_pShaderProgram.reset(program);
}

CCCamera* CCNode::getCamera() {
    // The camera is made on the first call and held from then on.
    if (!m_pCamera) m_pCamera.adopt(new CCCamera());
    return m_pCamera;
}

bool CCNode::isRunning() { return m_bRunning; }

void CCNode::onEnter() {
    // Children enter before this node's timers and actions resume and before it counts as running.
    forEachChild(m_pChildren, [](CCNode* child) { child->onEnter(); });
    resumeSchedulerAndActions();
    m_bRunning = true;
}

void CCNode::onEnterFinished() {
    forEachChild(m_pChildren, [](CCNode* child) { child->onEnterFinished(); });
}

void CCNode::onExitStarting() {
    forEachChild(m_pChildren, [](CCNode* child) { child->onExitStarting(); });
}

void CCNode::onExit() {
    // This node pauses and stops counting as running before its children exit.
    pauseSchedulerAndActions();
    m_bRunning = false;
    forEachChild(m_pChildren, [](CCNode* child) { child->onExit(); });
}

void CCNode::cleanup() {
    // Actions and timers stop for the whole subtree, this node first.
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild(m_pChildren, [](CCNode* child) { child->cleanup(); });
}

void CCNode::draw() {}

void CCNode::visit() {
    // An invisible node skips its subtree and keeps its order of arrival.
    if (!m_bVisible) return;
    // The pass object lives for the whole visit, children included.
    const CCGridPass pass(this);
    transform();
    visitChildrenAndDraw();
    // Visited siblings compare equal, so later additions sort behind them.
    m_uOrderOfArrival = 0;
}

void CCNode::visitChildrenAndDraw() {
    // Without children only the node itself is drawn, and no sort is needed.
    if (!m_pChildren || m_pChildren->count() == 0) {
        draw();
        return;
    }
    sortAllChildren();
    // The count is read anew after every child: children appended meanwhile are visited in this
    // pass.
    unsigned int i = 0;
    for (; i < m_pChildren->count(); ++i) {
        CCNode* child = childAt(m_pChildren, i);
        // Children are sorted, so the first non-negative z-order ends the ones drawn behind the
        // node.
        if (child->m_nZOrder >= 0) break;
        visitChild(child);
    }
    draw();
    for (; i < m_pChildren->count(); ++i) visitChild(childAt(m_pChildren, i));
}

void CCNode::setActionManager(CCActionManager* actionManager) {
    // Actions on the old manager are removed, not moved; they must be run again on the new one.
    if (actionManager == m_pActionManager) return;
    m_pActionManager->removeAllActionsFromTarget(this);
    m_pActionManager.reset(actionManager);
}

CCActionManager* CCNode::getActionManager() { return m_pActionManager; }

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_pScheduler) return;
    // Timers on the old scheduler are dropped, not moved to the new one.
    m_pScheduler->unscheduleAllForTarget(this);
    m_pScheduler.reset(scheduler);
}

CCScheduler* CCNode::getScheduler() { return m_pScheduler; }

void CCNode::updateTransform() {
    forEachChild(m_pChildren, [](CCNode* child) { child->updateTransform(); });
}

CCAffineTransform CCNode::nodeToParentTransform() {
    // The cached matrix is returned until a setter marks it dirty.
    if (!m_bTransformDirty) return m_sTransform;

    float x = m_obPosition.x;
    float y = m_obPosition.y;
    // Adding the anchor offset cancels its subtraction below, so the position names the lower-left
    // corner.
    if (m_bIgnoreAnchorPointForPosition) {
        x += m_obAnchorPointInPoints.x;
        y += m_obAnchorPointInPoints.y;
    }

    float cx = 1.0f, sx = 0.0f, cy = 1.0f, sy = 0.0f;
    // Trigonometry runs only when rotated; the negated angle makes positive degrees turn clockwise
    // on screen.
    if (m_fRotationX != 0.0f || m_fRotationY != 0.0f) {
        const float radiansX = m_fRotationX * kDegreesToRadians;
        const float radiansY = m_fRotationY * kDegreesToRadians;
        cx = std::cos(radiansX);
        sx = std::sin(-radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(-radiansY);
    }

    const bool needsSkew = m_fSkewX != 0.0f || m_fSkewY != 0.0f;
    const bool hasAnchor = !m_obAnchorPointInPoints.equals(CCPointZero);
    const float ax = m_obAnchorPointInPoints.x;
    const float ay = m_obAnchorPointInPoints.y;

    // Without skew the anchor offset folds into the translation directly.
    if (!needsSkew && hasAnchor) {
        // Example, unrotated: position (100, 100), scale 2, anchor (50, 25) in points gives a
        // translation of (0, 50).
        x += cy * -ax * m_fScaleX + -sx * -ay * m_fScaleY;
        y += sy * -ax * m_fScaleX + cx * -ay * m_fScaleY;
    }

    // The scaled, rotated axes form the matrix, with the adjusted position as translation.
    CCAffineTransform t =
        CCAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY, cx * m_fScaleY, x, y);

    if (needsSkew) {
        const CCAffineTransform skew =
            CCAffineTransformMake(1.0f, std::tan(m_fSkewY * kDegreesToRadians),
                                  std::tan(m_fSkewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        // The skew is concatenated ahead of scale, rotation and translation, so it acts in node
        // space.
        t = CCAffineTransformConcat(skew, t);
        if (hasAnchor) {
            // With skew, the anchor offset has to pass through the full matrix, not only scale and
            // rotation.
            t.tx += t.a * -ax + t.c * -ay;
            t.ty += t.b * -ax + t.d * -ay;
        }
    }

    if (m_bAdditionalTransformDirty) {
        t = CCAffineTransformConcat(t, m_sAdditionalTransform);
        // The flag clears, but the product is cached in the transform until the next rebuild.
        m_bAdditionalTransformDirty = false;
    }

    m_sTransform = t;
    m_bTransformDirty = false;
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
    if (m_bInverseDirty) {
        // The inverse is cached with its own flag, so repeated conversions do not invert again.
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    // Each ancestor's matrix is concatenated on the outside, walking up to the root.
    for (CCNode* p = m_pParent; p; p = p->getParent())
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

// No cache: the whole chain is rebuilt and inverted on each call.
CCAffineTransform CCNode::worldToNodeTransform() { return CCAffineTransformInvert(nodeToWorldTransform()); }

bool CCNode::addComponent(CCComponent* component) { return m_pComponentContainer->add(component); }
bool CCNode::removeComponent(const char* name) { return m_pComponentContainer->remove(name); }
void CCNode::removeAllComponents() { m_pComponentContainer->removeAll(); }

void CCNode::update(float dt) {
    if (!m_pComponentContainer->isEmpty()) m_pComponentContainer->visit(dt);
}

void CCNode::setAdditionalTransform(const CCAffineTransform& additionalTransform) {
    m_sAdditionalTransform = additionalTransform;
    m_bTransformDirty = true;
    m_bAdditionalTransformDirty = true;
}

CCRect CCNode::boundingBox() {
    // Example: a 10x10 node rotated 45 degrees gives a box about 14.1 wide and high.
    const CCRect rect(0.0f, 0.0f, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(rect, nodeToParentTransform());
}

CCNode* CCNode::getChildByTag(int tag) {
    if (!m_pChildren) return nullptr;
    for (CCObject* object : *m_pChildren) {
        auto* child = static_cast<CCNode*>(object);
        if (child->m_nTag == tag) return child;
    }
    return nullptr;
}

void CCNode::transform() {
    // The vertex z goes into the matrix along with the affine transform.
    ccGLMultAffine(nodeToParentTransform(), m_fVertexZ);

    // While a grid is active its afterDraw applies the camera instead.
    if (m_pCamera && !(m_pGrid && m_pGrid->isActive())) {
        const CCPoint anchor = m_obAnchorPointInPoints;
        // The camera is located about the anchor: translate there, apply it, translate back.
        const bool translate = !anchor.equals(CCPointZero);
        if (translate) ccGLTranslatef(anchor.x, anchor.y, 0.0f);
        m_pCamera->locate();
        if (translate) ccGLTranslatef(-anchor.x, -anchor.y, 0.0f);
    }
}

void CCNode::transformAncestors() {
    // Recurses first so the root's transform is applied before its descendants'.
    if (!m_pParent) return;
    m_pParent->transformAncestors();
    m_pParent->transform();
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

CCAction* CCNode::runAction(CCAction* action) {
    // A node that is not running gets its action added paused; onEnter resumes it.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAction(CCAction* action) { m_pActionManager->removeAction(action); }
void CCNode::stopAllActions() { m_pActionManager->removeAllActionsFromTarget(this); }

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void CCNode::scheduleUpdateWithPriority(int priority) {
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() { m_pScheduler->unscheduleUpdateForTarget(this); }

void CCNode::schedule(CCScheduleSelector selector) { schedule(selector, 0.0f); }

void CCNode::schedule(CCScheduleSelector selector, float interval) {
    // The zero delay and repeat-forever count make it fire every interval from the start.
    m_pScheduler->scheduleSelector(selector, this, interval, kCCRepeatForever, 0.0f, !m_bRunning);
}

void CCNode::scheduleOnce(CCScheduleSelector selector, float delay) {
    // A zero interval and zero repeats make it a single call after the delay.
    m_pScheduler->scheduleSelector(selector, this, 0.0f, 0, delay, !m_bRunning);
}

void CCNode::unschedule(CCScheduleSelector selector) {
    // A null selector returns before the scheduler is asked.
    if (!selector) return;
    m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors() { m_pScheduler->unscheduleAllForTarget(this); }

void CCNode::pauseSchedulerAndActions() {
    // Timers pause before actions; resumeSchedulerAndActions keeps the same order.
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

}  // namespace engine2d
