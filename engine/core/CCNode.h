#pragma once

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

#include <cstdint>
#include <memory>

namespace engine2d {

class CCAction;
class CCActionManager;
class CCArray;
class CCCamera;
class CCComponent;
class CCComponentContainer;
class CCGLProgram;
class CCGridBase;
class CCScheduler;
class CCTouch;

// The scene-graph node: placement, an ordered list of retained children, a weak parent
// pointer, and the running state that decides whether its timers and actions advance.
// Positions and sizes are points; angles are degrees, positive turning clockwise on screen.
class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;

    static CCNode* create();
    virtual bool init();

    // Drawing order among siblings; moves the node in its parent's order.
    virtual void setZOrder(int zOrder);
    // Stores the z-order only; the parent's order is not touched.
    virtual void setZOrderNoReorder(int zOrder);
    virtual int getZOrder();
    // z written into the node's matrix by the visit.
    virtual void setVertexZ(float vertexZ);
    virtual float getVertexZ();

    virtual void setScaleX(float scaleX);
    virtual float getScaleX();
    virtual void setScaleY(float scaleY);
    virtual float getScaleY();
    virtual void setScale(float scale);  // both axes
    virtual float getScale();            // the x scale

    // In the parent's space. The other position setters all go through this one.
    virtual void setPosition(const CCPoint& position);
    virtual const CCPoint& getPosition();
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x);
    virtual float getPositionX();
    virtual void setPositionY(float y);
    virtual float getPositionY();

    virtual void setSkewX(float skewX);
    virtual float getSkewX();
    virtual void setSkewY(float skewY);
    virtual float getSkewY();

    // Normalised, 0 to 1 of the content size.
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPoint();
    virtual const CCPoint& getAnchorPointInPoints();
    // Untransformed size.
    virtual void setContentSize(const CCSize& contentSize);
    virtual const CCSize& getContentSize();

    // An invisible node and its whole subtree are skipped by the visit.
    virtual void setVisible(bool visible);
    virtual bool isVisible();

    virtual void setRotation(float rotation);  // both axes
    virtual float getRotation();               // the x rotation
    // Turns the node's vertical axis.
    virtual void setRotationX(float rotationX);
    virtual float getRotationX();
    // Turns the node's horizontal axis.
    virtual void setRotationY(float rotationY);
    virtual float getRotationY();

    // Tie-break among siblings of equal z-order; the visit resets it to 0.
    virtual void setOrderOfArrival(std::uint32_t orderOfArrival);
    virtual std::uint32_t getOrderOfArrival();
    // Stored for drawing code, which hands it to the GL state cache.
    virtual void setGLServerState(std::uint32_t state);
    virtual std::uint32_t getGLServerState();
    // When set, the position is that of the lower-left corner, not of the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition();

    // The child must not be null and must have no parent.
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    // Null until the first child is added.
    virtual CCArray* getChildren();
    virtual void setParent(CCNode* parent);  // stores the weak pointer only
    virtual CCNode* getParent();
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Does not check that the child belongs to this node.
    virtual void reorderChild(CCNode* child, int zOrder);
    // Sorts by z-order, then order of arrival; only when a change made the order dirty.
    virtual void sortAllChildren();
    // While attached and active, the visit draws the subtree through the grid. Retained.
    virtual CCGridBase* getGrid();
    virtual void setGrid(CCGridBase* grid);

    virtual int getTag();
    virtual void setTag(int tag);
    virtual void* getUserData();  // not owned
    virtual void setUserData(void* userData);
    virtual CCObject* getUserObject();  // retained
    virtual void setUserObject(CCObject* userObject);
    virtual CCGLProgram* getShaderProgram();  // retained
    virtual void setShaderProgram(CCGLProgram* program);
    // Made on first request; the transform applies it while no grid is active.
    virtual CCCamera* getCamera();

    // True between onEnter and onExit.
    virtual bool isRunning();
    // Children first, then this node's timers and actions resume.
    virtual void onEnter();
    virtual void onEnterFinished();
    // This node's timers and actions pause first, then the children's.
    virtual void onExit();
    virtual void onExitStarting();
    // Drops the actions and timers of this node and of its whole subtree.
    virtual void cleanup();
    // Draws the node itself; the base draws nothing.
    virtual void draw();
    // Children with negative z-order, this node, the other children; under its transform.
    virtual void visit();

    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCScheduler* getScheduler();

    // Refreshes cached drawing data of the subtree (sprites override it).
    virtual void updateTransform();
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    virtual CCAffineTransform nodeToWorldTransform();
    virtual CCAffineTransform worldToNodeTransform();

    // Named components that share the node's per-frame update; see CCComponentContainer.
    virtual bool addComponent(CCComponent* component);
    virtual bool removeComponent(const char* name);
    virtual void removeAllComponents();

    // Visits the components, when there are any; subclasses put their per-frame work here.
    void update(float dt) override;

    // The content rectangle in the parent's space (axis-aligned box of the corners).
    CCRect boundingBox();
    // First child, in the children's order, with the tag; null when none.
    CCNode* getChildByTag(int tag);
    // Multiplies the node-to-parent transform into the current model-view matrix.
    void transform();
    // The transforms of every ancestor, root first.
    void transformAncestors();
    // Applied after the node's own transform, until the transform is next recomputed.
    void setAdditionalTransform(const CCAffineTransform& additionalTransform);

    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);

    // Actions and timers of a node that is not running are added paused.
    CCAction* runAction(CCAction* action);
    void stopAction(CCAction* action);
    void stopAllActions();

    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every frame.
    void schedule(CCScheduleSelector selector);
    // Every interval seconds, forever.
    void schedule(CCScheduleSelector selector, float interval);
    // Once, after delay seconds.
    void scheduleOnce(CCScheduleSelector selector, float delay);
    void unschedule(CCScheduleSelector selector);
    // Every timer and the update entry.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

protected:
    // Exit callbacks (when running), cleanup, then out of the children.
    void detachChild(CCNode* child, bool doCleanup);
    // The body of the visit, under the node's transform: sorts the children, visits those with
    // negative z-order, draws the node, visits the rest. Each child is held while visited.
    void visitChildrenAndDraw();

    float m_fRotationX = 0.0f;
    float m_fRotationY = 0.0f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    float m_fVertexZ = 0.0f;
    CCPoint m_obPosition;
    float m_fSkewX = 0.0f;
    float m_fSkewY = 0.0f;
    CCPoint m_obAnchorPointInPoints;
    CCPoint m_obAnchorPoint;
    CCSize m_obContentSize;
    CCAffineTransform m_sAdditionalTransform = CCAffineTransformIdentity;
    CCAffineTransform m_sTransform = CCAffineTransformIdentity;  // valid while not dirty
    CCAffineTransform m_sInverse = CCAffineTransformIdentity;    // valid while not dirty
    CCRetained<CCCamera> m_pCamera;
    CCRetained<CCGridBase> m_pGrid;
    int m_nZOrder = 0;
    CCRetained<CCArray> m_pChildren;
    CCNode* m_pParent = nullptr;  // weak
    int m_nTag = -1;
    void* m_pUserData = nullptr;
    CCRetained<CCObject> m_pUserObject;
    CCRetained<CCGLProgram> m_pShaderProgram;
    std::uint32_t m_eGLServerState = 0;
    std::uint32_t m_uOrderOfArrival = 0;
    CCRetained<CCScheduler> m_pScheduler;
    CCRetained<CCActionManager> m_pActionManager;
    bool m_bRunning = false;
    bool m_bTransformDirty = true;
    bool m_bInverseDirty = true;
    bool m_bAdditionalTransformDirty = false;
    bool m_bVisible = true;
    bool m_bIgnoreAnchorPointForPosition = false;
    bool m_bReorderChildDirty = false;

private:
    std::unique_ptr<CCComponentContainer> m_pComponentContainer;  // never null

    void markTransformDirty() { m_bTransformDirty = m_bInverseDirty = true; }
};

}  // namespace engine2d
