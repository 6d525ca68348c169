#pragma once

#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIEventListener.h"
#include "engine/extension/gui/UIScrollDelegate.h"

namespace engine2d::extension {

// The panel edges the content rests against (berth) or was pulled away from (bounce).
enum UIDragPanelDirection {
    kUIDragPanelDirNone = 0,
    kUIDragPanelDirLeftBottom = 1,
    kUIDragPanelDirLeftTop = 2,
    kUIDragPanelDirRightBottom = 3,
    kUIDragPanelDirRightTop = 4,
    kUIDragPanelDirLeft = 5,
    kUIDragPanelDirTop = 6,
    kUIDragPanelDirRight = 7,
    kUIDragPanelDirBottom = 8,
};

// The move the panel runs on its own after a release.
enum UIDragPanelMoveType {
    kUIDragPanelMoveNone = 0,
    kUIDragPanelMoveInertial = 1,
    kUIDragPanelMoveBounce = 2,
};

// A panel that drags an inner container freely in both axes under the finger and glides on
// for a moment after the release. Without bounce the content never uncovers a panel edge; with
// bounce it may be pulled past one and springs back when the finger leaves the panel or the
// glide ends. Children added to the panel go into the inner container; each move hides the ones
// outside the panel. A child dragged more than 5 points loses its touch to the panel.
//
// Touch enabled (for itself) and registered for per-frame updates by init; the moves run only
// while the panel is in a UI layer whose update the game schedules.
class UIDragPanel : public UIPanel, public UIScrollDelegate {
public:
    UIDragPanel();
    ~UIDragPanel() override;

    static UIDragPanel* create();  // not autoreleased

    // Steps the running move, times a finger that is down, and hides the inner children outside
    // the panel when nothing has moved them this frame.
    void update(float dt) override;
    void releaseResources() override;
    // To the inner container; the child is hidden when it lies outside the panel.
    bool addChild(UIWidget* child) override;
    bool removeChild(UIWidget* child, bool cleanup) override;
    void removeAllChildrenAndCleanUp(bool cleanup) override;

    void onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    // Ends the drag without a glide; content pulled past an edge springs back.
    void onTouchCancelled(const CCPoint& touchPoint) override;
    void notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    // The inner container grows to at least this size in each axis.
    void setSize(const CCSize& size) override;
    // At least the panel's size in each axis; its top edge goes to the panel's top.
    void setInnerContainerSize(const CCSize& size);
    UIContainerWidget* getInnerContainer() const { return m_pInnerContainer; }
    void setBounceEnabled(bool enabled) { m_bBounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bBounceEnabled; }

    int getMoveType() const { return m_nMoveType; }                // UIDragPanelMoveType
    bool isMoveRunning() const { return m_move.running; }
    int getBerthDirection() const { return m_nBerthDirection; }    // UIDragPanelDirection
    int getBounceDirection() const { return m_nBounceDirection; }  // during a bounce

    // World points.
    void onPress(const CCPoint& touchPoint) override;
    void onMove(const CCPoint& touchPoint) override;
    void onRelease(const CCPoint& touchPoint) override;
    void onChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    // Listeners, the sender being the panel. Berth: the content came to rest against the edges
    // of the direction (UIDragPanelDirection). Bounce over: a bounce ended; then the listener of
    // its direction fires.
    void addBerthEvent(int direction, CCObject* target, CCMenuHandlerSelector selector);
    void addBounceEvent(int direction, CCObject* target, CCMenuHandlerSelector selector);
    void addBounceOverEvent(CCObject* target, CCMenuHandlerSelector selector);

protected:
    bool init() override;
    void initNodes() override;

private:
    static constexpr int kDirectionCount = 9;  // with none

    // An eased move of the inner container by an offset, stepped by update.
    struct Move {
        bool running = false;
        int kind = kUIDragPanelMoveNone;
        float duration = 0.0f;  // seconds
        float easeRate = 1.0f;
        float elapsed = 0.0f;
        bool firstTick = true;
        CCPoint by;
        CCPoint start;
        CCPoint previous;
    };

    // The inner container's edges in the panel's node space.
    struct Edges {
        float left;
        float right;
        float top;
        float bottom;
    };

    Edges innerEdges();
    bool isEdgeUncovered();
    // The delta cut so that no edge of the content would come inside the panel.
    CCPoint keepEdgesCovered(const CCPoint& delta);
    void moveInnerContainer(const CCPoint& delta);
    // Fires the berth listener when the content rests against an edge.
    void checkBerth();
    void startMove(int kind, const CCPoint& by, float duration, float easeRate);
    void startBounce();
    void stepMove(float dt);
    void finishMove();
    // The touch is over; content past an edge springs back.
    void endDragWithoutGlide();
    void refreshChildrenVisibility();

    UIContainerWidget* m_pInnerContainer = nullptr;  // own child, made by initNodes
    bool m_bTouchPressed = false;
    bool m_bBounceBeginning = false;  // the finger left the panel with an edge uncovered
    CCPoint m_touchStartNodeSpace;    // the last place the drag reached
    CCPoint m_touchStartWorldSpace;   // where the touch began
    float m_fSlideTime = 0.0f;  // seconds the finger has been down
    int m_nMoveType = kUIDragPanelMoveInertial;
    float m_fInertialMoveDuration = 0.5f;  // seconds
    float m_fInertialMoveEaseRate = 2.0f;
    int m_nBerthDirection = kUIDragPanelDirNone;
    bool m_bBounceEnabled = false;
    int m_nBounceDirection = kUIDragPanelDirNone;
    float m_fBounceDuration = 0.5f;  // seconds
    float m_fBounceEaseRate = 2.0f;
    bool m_bChildrenVisibilityCurrent = false;  // a move in this update refreshed it
    Move m_move;
    UIEventListener m_berthListeners[kDirectionCount];
    UIEventListener m_bounceListeners[kDirectionCount];
    UIEventListener m_bounceOverListener;
};

}  // namespace engine2d::extension
