#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/base/ccTypes.h"
#include "engine/extension/gui/UILayoutUnit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d {
class CCAction;
class CCActionManager;
class CCArray;
class CCNode;
class CCRGBAProtocol;
}  // namespace engine2d

namespace engine2d::extension {

class UIActionNode;
class UILayer;

// Identifies a widget's class (getWidgetClass); each constructor sets its own.
enum UIWidgetClass {
    kUIWidgetClassWidget = 0,
    kUIWidgetClassRootWidget = 1,
    kUIWidgetClassContainerWidget = 2,
    kUIWidgetClassButton = 3,
    kUIWidgetClassCheckBox = 4,
    kUIWidgetClassImageView = 7,
    kUIWidgetClassLabel = 8,
    kUIWidgetClassLabelAtlas = 9,
    kUIWidgetClassLabelBMFont = 10,
    kUIWidgetClassLoadingBar = 12,
    kUIWidgetClassNodeContainer = 13,
    kUIWidgetClassPanel = 14,  // also the drag panel
    kUIWidgetClassScrollView = 15,
    kUIWidgetClassSlider = 16,
    kUIWidgetClassTextArea = 17,
    kUIWidgetClassTextButton = 18,
    kUIWidgetClassTextField = 19,
    kUIWidgetClassPageView = 20,
};

// Decides how a widget's rectangle is placed: containers by their lower-left corner, other
// widgets by their anchor point.
enum UIWidgetType {
    kUIWidgetTypeWidget = 0,
    kUIWidgetTypeContainer = 1,
};

enum UIPressState {
    kUIPressStateNone = -1,  // a new widget, before its first state change
    kUIPressStateNormal = 0,
    kUIPressStatePressed = 1,
    kUIPressStateDisabled = 2,
};

// What a child reports to its parent through notifyChildTouch.
enum UITouchHandleState {
    kUITouchHandleBegan = 0,
    kUITouchHandleMoved = 1,
    kUITouchHandleEnded = 2,
};

// Base of every GUI widget. A widget is not a node: it owns a render node (its renderer) in the
// engine's node tree and keeps its own tree of child widgets in parallel, each child's renderer a
// node child of its parent's renderer. The widget tree decides touch handling (the UI layer's
// input manager hands a touch to the widget under the finger, which runs its press states and
// calls its listeners), z-order among siblings, lookup by name and tag, and visibility and scale
// as seen through all ancestors.
//
// Ownership: create functions return a widget that is not autoreleased; the caller owns its one
// reference until it adds the widget to a parent, which then owns it (the children array also
// retains it). Removing a child with cleanup releases its resources and ends it; detaching it
// hands the reference back to whoever detaches it. A widget held elsewhere at that moment (the
// input manager holds the widget that is handling a touch) ends when that holder lets go, so a
// listener may remove or destroy the widget that called it.
//
// Positions and sizes are points; touch points are world (GL) coordinates.
class UIWidget : public CCObject, public UILayoutUnit {
public:
    UIWidget();
    ~UIWidget() override;

    static UIWidget* create();  // not autoreleased; null when init fails

    // Per-frame work of widgets registered with setUpdateEnabled; the base does nothing.
    void update(float dt) override;
    // Called before the widget ends: leaves its UI layer, drops the listeners, destroys the
    // children and takes the renderer out of the node tree (stopping its actions and timers).
    // The renderer and its own parts stay allocated until the widget object itself ends.
    virtual void releaseResources();

    // False for null, for a child already present or one with another parent. Children are
    // kept sorted by widget z-order; equal z-orders keep their order of addition.
    virtual bool addChild(UIWidget* child);
    // cleanup: destroy the child (destroyChild); otherwise detach it (detachChild).
    virtual bool removeChild(UIWidget* child, bool cleanup);
    // From the parent; a widget without one releases its resources and ends.
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Destroys every child, the last first. The argument is not used.
    virtual void removeAllChildrenAndCleanUp(bool cleanup);
    virtual void setWidgetZOrder(int zOrder);
    virtual int getWidgetZOrder();
    // Puts the child back in its place for its widget z-order.
    virtual void reorderChild(UIWidget* child);

    // Inactive, disabled look; with containChildren the whole subtree too.
    virtual void disable(bool containChildren = false);
    // Active, normal look; with containChildren the direct children too (not grandchildren).
    virtual void activate(bool containChildren = false);
    virtual bool isActive();

    // World rectangle: the valid node's content size times the absolute scale.
    virtual CCRect getRect();
    // The same in the parent renderer's space, with the renderer's own scale.
    virtual CCRect getRelativeRect();
    // The valid node's content size.
    virtual const CCSize& getContentSize();
    virtual float getRelativeLeftPos();
    virtual float getRelativeBottomPos();
    virtual float getRelativeRightPos();
    virtual float getRelativeTopPos();
    // The node that shows the widget's body, hit-tested and measured: the renderer, or the
    // inner node of widgets that have one.
    virtual CCNode* getValidNode();

    // Listeners: a target (not retained) and its member function, called with this widget as
    // the sender. A later call replaces the earlier listener.
    virtual void addPushDownEvent(CCObject* target, CCMenuHandlerSelector selector);
    virtual void addMoveEvent(CCObject* target, CCMenuHandlerSelector selector);
    virtual void addReleaseEvent(CCObject* target, CCMenuHandlerSelector selector);
    virtual void addCancelEvent(CCObject* target, CCMenuHandlerSelector selector);

    // Stored and set on the renderer; subclasses pass it to their inner nodes.
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The absolute scale of this widget and its descendants must be computed again.
    virtual void markScaleDirty();
    virtual void markScaleXDirty();
    virtual void markScaleYDirty();
    virtual void setSkewX(float skewX);
    virtual float getSkewX();
    virtual void setSkewY(float skewY);
    virtual float getSkewY();
    // Image widgets flip their image; the base does nothing and answers false.
    virtual void setFlipX(bool flipX);
    virtual bool isFlipX();
    virtual void setFlipY(bool flipY);
    virtual bool isFlipY();
    // Through the renderer when it has colour; otherwise white, 0 and false.
    virtual void setColor(const CCColor3B& color);
    virtual const CCColor3B& getColor();
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity();
    virtual bool isCascadeOpacityEnabled();
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeColorEnabled();
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCActionManager* getActionManager();
    // Touches must also fall inside the ancestors up to the clipping one; this widget and its
    // descendants.
    virtual void setCheckParentClipping(bool check);

    // The touch sequence, driven by the input manager on the widget that took the touch.
    // Points are in world coordinates.
    virtual void onTouchBegan(const CCPoint& touchPoint);
    virtual void onTouchMoved(const CCPoint& touchPoint);
    virtual void onTouchEnded(const CCPoint& touchPoint);
    virtual void onTouchCancelled(const CCPoint& touchPoint);

    virtual bool isClippingEnabled();  // containers override it
    // Absolutely visible and the point on the valid node.
    virtual bool hitTest(const CCPoint& point);
    // A child's touch, passed up to the parent (handleState: UITouchHandleState); scrolling
    // containers override it to take the touch over.
    virtual void notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint);
    // Products of the renderer scales of this widget and every ancestor; cached.
    virtual float getAbsoluteScaleX();
    virtual float getAbsoluteScaleY();
    // This widget and every ancestor visible; cached.
    virtual bool isAbsoluteVisible();
    virtual void markChildrenVisibleDirty(bool dirty);
    // Multiplies the current scale by the factors (applying twice compounds them).
    virtual void applyScaleFactor(float x, float y);

    UIWidget* getWidgetParent() { return m_pWidgetParent; }
    void setWidgetParent(UIWidget* parent) { m_pWidgetParent = parent; }
    CCArray* getChildren() { return m_pChildren; }
    CCNode* getRenderer() { return m_pRenderer; }
    // The first widget with the tag, depth first from this widget (itself included).
    UIWidget* getChildByTag(int tag);

    void setWidgetTag(int tag) { m_nWidgetTag = tag; }
    int getWidgetTag() const { return m_nWidgetTag; }
    void setName(const char* name) { m_strName = name ? name : ""; }
    const char* getName() const { return m_strName.c_str(); }
    void setActionTag(int tag) { m_nActionTag = tag; }
    int getActionTag() const { return m_nActionTag; }
    // Binds a UI animation track to this widget (several may be bound at once); each is told
    // to forget the widget when the widget releases its resources. Null is ignored.
    void setBindingAction(UIActionNode* actionNode);
    UIActionNode* getBindingAction() const;  // the track bound last, or null
    // A track that ends or rebinds leaves the widget.
    void removeBindingAction(UIActionNode* actionNode);
    int getWidgetType() const { return m_WidgetType; }    // UIWidgetType
    int getWidgetClass() const { return m_WidgetClass; }  // UIWidgetClass
    void setFileDesignSize(const CCSize& size) { m_fileDesignSize = size; }
    const CCSize& getFileDesignSize() const { return m_fileDesignSize; }

    void setUILayer(UILayer* layer) { m_pUILayer = layer; }  // plain store
    UILayer* getUILayer() { return m_pUILayer; }
    // Registers with (or leaves) the UI layer's per-frame update list.
    void setUpdateEnabled(bool enabled);
    bool isUpdateEnabled() const { return m_bUpdateEnabled; }

    // containChildren: every descendant too. Takes effect at the next touch.
    void setTouchEnabled(bool enabled, bool containChildren = false);
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    // Focus gives the pressed state, losing it the normal state.
    void setFocus(bool focus);
    bool isFocus() const { return m_bFocus; }
    // Stores the old state as previous and runs the handler of the new one, when it changes.
    void setPressState(int state);
    void setPressStateWithoutNotify(int state);
    int getPressState() const { return m_nCurPressState; }
    int getPrevPressState() const { return m_nPrevPressState; }
    // Every ancestor up to the clipping one (per the check-parent-clipping flags) is hit.
    bool isInsideClippingAncestors(const CCPoint& point);
    const CCPoint& getTouchStartPos() const { return m_touchStartPos; }
    const CCPoint& getTouchMovePos() const { return m_touchMovePos; }
    const CCPoint& getTouchEndPos() const { return m_touchEndPos; }
    // True once releaseResources ran: the widget is out of every tree and layer.
    bool isResourcesReleased() const { return m_bResourcesReleased; }

    void setPosition(const CCPoint& position);
    const CCPoint& getPosition();
    const CCPoint& getAnchorPoint() const { return m_anchorPoint; }
    // Applies the stored anchor point again (after a subclass replaced an inner node).
    void updateAnchorPoint();
    float getScale();
    float getScaleX();
    float getScaleY();
    void setRotation(float rotation);  // degrees, clockwise
    float getRotation();
    // On the renderer when it blends (GL blend factors).
    void setBlendFunc(std::uint32_t source, std::uint32_t destination);
    CCAction* runAction(CCAction* action);
    void setVisible(bool visible);
    bool isVisible() const { return m_bVisible; }

protected:
    // Makes the children array and the renderer; false ends the widget.
    virtual bool init();
    // Creates the renderer; subclasses make their own.
    virtual void initNodes();
    // Releases the child's resources and ends it; nothing for a stranger.
    virtual void destroyChild(UIWidget* child);
    // Takes the child out of the tree alive; the caller gets its reference. Nothing for a stranger.
    virtual void detachChild(UIWidget* child);
    virtual void onPressStateChangedToNormal();
    virtual void onPressStateChangedToPressed();
    virtual void onPressStateChangedToDisabled();
    // The point, in the node's space, lies within the node's bounding box size (edges included).
    virtual bool pointAtSelfBody(CCNode* node, const CCPoint& point);

    // The UI layer's touchable list must be rebuilt at the next touch.
    void markTouchableListStale();
    // Call the four touch listeners, for subclasses that replace a touch handler's own sequence.
    void pushDownEvent();
    void moveEvent();
    void releaseEvent();
    void cancelEvent();

    CCRetained<CCNode> m_pRenderer;  // set by initNodes
    int m_WidgetType = kUIWidgetTypeWidget;
    int m_WidgetClass = kUIWidgetClassWidget;

private:
    struct Listener {
        CCObject* target = nullptr;  // not retained
        CCMenuHandlerSelector selector = nullptr;
        void fire(UIWidget* sender) const;
    };

    // Joins the layer with this widget and its descendants, registering their updates.
    void joinUILayer(UILayer* layer);
    // Leaves the layer's update list with this widget and its descendants and forgets it.
    void leaveUILayer(UILayer* layer);
    void insertChildByZOrder(UIWidget* child);
    void markVisibleDirty();
    // Out of the array, then the child's resources released and its owner's reference dropped.
    void endChild(UIWidget* child);

    CCRGBAProtocol* m_pRendererRGBA = nullptr;  // the renderer's colour side, when it has one
    CCRetained<CCArray> m_pChildren;
    UIWidget* m_pWidgetParent = nullptr;  // weak
    UILayer* m_pUILayer = nullptr;        // weak
    std::vector<UIActionNode*> m_bindingActions;  // weak; in binding order, each knows this widget
    Listener m_pushListener;
    Listener m_moveListener;
    Listener m_releaseListener;
    Listener m_cancelListener;
    CCPoint m_anchorPoint{0.5f, 0.5f};
    CCPoint m_touchStartPos;
    CCPoint m_touchMovePos;
    CCPoint m_touchEndPos;
    CCSize m_fileDesignSize;
    std::string m_strName = "default";
    int m_nWidgetZOrder = 0;
    int m_nCurPressState = kUIPressStateNone;
    int m_nPrevPressState = kUIPressStateNone;
    int m_nWidgetTag = -1;
    int m_nActionTag = 0;
    float m_fAbsoluteScaleX = 1.0f;
    float m_fAbsoluteScaleY = 1.0f;
    bool m_bVisible = true;
    bool m_bActive = true;
    bool m_bFocus = false;
    bool m_bTouchEnabled = false;
    bool m_bUpdateEnabled = false;
    bool m_bCheckParentClipping = false;
    bool m_bScaleXDirty = true;
    bool m_bScaleYDirty = true;
    bool m_bAbsoluteVisible = true;
    bool m_bVisibleDirty = true;
    bool m_bResourcesReleased = false;
};

}  // namespace engine2d::extension
