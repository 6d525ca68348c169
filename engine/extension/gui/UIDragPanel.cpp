/*
 * Drags an inner container in both axes inside the panel and animates it afterwards. Touches reach
 * onPress, onMove and onRelease through the touch handlers: the press records where the drag
 * starts, each move shifts the container by the finger's change in node space, and the release
 * starts an eased inertial glide. update must run every frame, because it steps the single running
 * move (m_move), which may become a bounce back onto the panel's edges. finishMove then fires the
 * berth or bounce listeners. Every shift of the container re-hides the children that lie outside
 * the panel.
 */
#include "engine/extension/gui/UIDragPanel.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCPointExtension.h"
#include "engine/core/CCNode.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine2d::extension {

namespace {

// Edges that end a cut move are compared with this tolerance (points): the sums that place them
// are not exact in floating point.
constexpr float kEdgeTolerance = 1e-3f;

// True when the edges are within the tolerance of each other, so 0.0004 counts as lying on 0.
bool sameEdge(float a, float b) { return std::fabs(a - b) <= kEdgeTolerance; }

// Frames per second the release velocity is measured in: the glide covers one frame's worth of
// the drag's average movement.
constexpr float kVelocityFrames = 60.0f;

}  // namespace

UIDragPanel::UIDragPanel() { m_WidgetClass = kUIWidgetClassPanel; }

UIDragPanel::~UIDragPanel() = default;

// The caller owns the reference from new; on a failed init that reference is dropped and null is
// returned.
UIDragPanel* UIDragPanel::create() {
    auto* panel = new UIDragPanel();
    if (panel->init()) return panel;
    panel->release();
    return nullptr;
}

// Fails when the base init left no inner container, because every drag path dereferences it.
bool UIDragPanel::init() {
    if (!UIPanel::init() || !m_pInnerContainer) return false;
    setUpdateEnabled(true);
    setTouchEnabled(true, false);
    return true;
}

// UIPanel::addChild is called directly because this class's addChild forwards to the inner
// container, which would add the container to itself.
void UIDragPanel::initNodes() {
    UIPanel::initNodes();
    m_pInnerContainer = UIContainerWidget::create();
    UIPanel::addChild(m_pInnerContainer);
}

// The listeners are emptied and the move is stopped first, so nothing fires or steps during the
// teardown. The container pointer is cleared before its removal, so the overrides that check it
// treat it as gone. UIWidget::removeChild is used because this class's removeChild only searches
// the inner container.
void UIDragPanel::releaseResources() {
    std::fill(std::begin(m_berthListeners), std::end(m_berthListeners), UIEventListener{});
    std::fill(std::begin(m_bounceListeners), std::end(m_bounceListeners), UIEventListener{});
    m_bounceOverListener = UIEventListener{};
    m_move.running = false;
    m_pStolenChild = nullptr;
    UIPanel::releaseResources();
    UIContainerWidget* inner = m_pInnerContainer;
    m_pInnerContainer = nullptr;
    if (inner) UIWidget::removeChild(inner, true);
}

// Visibility is decided after the add, once the child's world rectangle reflects its place in the
// container.
bool UIDragPanel::addChild(UIWidget* child) {
    if (!m_pInnerContainer || !m_pInnerContainer->addChild(child)) return false;
    child->setVisible(checkChildVisibleInParent(this, child));
    return true;
}

// Forgetting the stolen child keeps the panel from holding a pointer to a widget it no longer has.
bool UIDragPanel::removeChild(UIWidget* child, bool cleanup) {
    if (child == m_pStolenChild) m_pStolenChild = nullptr;
    return m_pInnerContainer && m_pInnerContainer->removeChild(child, cleanup);
}

void UIDragPanel::removeAllChildrenAndCleanUp(bool cleanup) {
    m_pStolenChild = nullptr;
    if (m_pInnerContainer) m_pInnerContainer->removeAllChildrenAndCleanUp(cleanup);
}

// The inner container only grows. For example, an inner size of 300x200 under a 250x400 panel
// becomes 300x400.
void UIDragPanel::setSize(const CCSize& size) {
    UIPanel::setSize(size);
    if (!m_pInnerContainer) return;
    const CCSize& inner = m_pInnerContainer->getContentSize();
    m_pInnerContainer->setSize(
        CCSize(std::max(inner.width, size.width), std::max(inner.height, size.height)));
}

// The position is the container's lower-left corner. For a panel 200 high and a height of 500, y
// is -300, which puts the top at 200.
void UIDragPanel::setInnerContainerSize(const CCSize& size) {
    if (!m_pInnerContainer) return;
    const float width = std::max(size.width, getWidth());
    const float height = std::max(size.height, getHeight());
    m_pInnerContainer->setSize(CCSize(width, height));
    m_pInnerContainer->setPosition(CCPoint(0, getHeight() - height));
    refreshChildrenVisibility();
}

// The flag is reset every frame. Any move during this frame sets it through
// refreshChildrenVisibility, which avoids a second pass. The time the finger is down feeds the
// release velocity.
void UIDragPanel::update(float dt) {
    m_bChildrenVisibilityCurrent = false;
    if (m_move.running) stepMove(dt);
    if (isResourcesReleased()) return;  // a listener ended the panel
    if (m_bTouchPressed) m_fSlideTime += dt;
    // Children may have been placed anew since the last frame.
    if (!m_bChildrenVisibilityCurrent) refreshChildrenVisibility();
}

// The panel's own size is compared with the inner edges: both are in the panel's node space.
UIDragPanel::Edges UIDragPanel::innerEdges() {
    return Edges{m_pInnerContainer->getRelativeLeftPos(), m_pInnerContainer->getRelativeRightPos(),
                 m_pInnerContainer->getRelativeTopPos(), m_pInnerContainer->getRelativeBottomPos()};
}

// False without a container. Otherwise true when any edge lies more than the tolerance inside the
// panel.
bool UIDragPanel::isEdgeUncovered() {
    if (!m_pInnerContainer) return false;
    const Edges e = innerEdges();
    return e.left > kEdgeTolerance || e.bottom > kEdgeTolerance ||
           e.right < getWidth() - kEdgeTolerance || e.top < getHeight() - kEdgeTolerance;
}

// Each axis is cut so the nearer edge stops exactly on the panel's edge. For example, with left at
// -30 and x at +50, x becomes 30 and left ends at 0. With right at 400 in a 300-wide panel and x
// at -150, x becomes -100.
CCPoint UIDragPanel::keepEdgesCovered(const CCPoint& delta) {
    const Edges e = innerEdges();
    CCPoint cut = delta;
    if (e.left + cut.x > 0) {
        cut.x = -e.left;
    } else if (e.right + cut.x < getWidth()) {
        cut.x = getWidth() - e.right;
    }
    if (e.bottom + cut.y > 0) {
        cut.y = -e.bottom;
    } else if (e.top + cut.y < getHeight()) {
        cut.y = getHeight() - e.top;
    }
    return cut;
}

void UIDragPanel::moveInnerContainer(const CCPoint& delta) {
    m_pInnerContainer->setPosition(m_pInnerContainer->getPosition() + delta);
    refreshChildrenVisibility();
}

// setVisible is called only for children whose visibility changes.
void UIDragPanel::refreshChildrenVisibility() {
    if (!m_pInnerContainer) return;
    m_bChildrenVisibilityCurrent = true;
    for (CCObject* object : *m_pInnerContainer->getChildren()) {
        auto* child = static_cast<UIWidget*>(object);
        const bool visible = checkChildVisibleInParent(this, child);
        if (child->isVisible() != visible) child->setVisible(visible);
    }
}

// Corners are tested before single edges, and the first match wins. When nothing touches, the
// previous berth direction is kept and no listener fires.
void UIDragPanel::checkBerth() {
    const Edges e = innerEdges();
    const bool left = sameEdge(e.left, 0);
    const bool bottom = sameEdge(e.bottom, 0);
    const bool top = sameEdge(e.top, getHeight());
    const bool right = sameEdge(e.right, getWidth());
    int direction = kUIDragPanelDirNone;
    if (left && bottom) {
        direction = kUIDragPanelDirLeftBottom;
    } else if (left && top) {
        direction = kUIDragPanelDirLeftTop;
    } else if (bottom && right) {
        direction = kUIDragPanelDirRightBottom;
    } else if (top && right) {
        direction = kUIDragPanelDirRightTop;
    } else if (left) {
        direction = kUIDragPanelDirLeft;
    } else if (right) {
        direction = kUIDragPanelDirRight;
    } else if (top) {
        direction = kUIDragPanelDirTop;
    } else if (bottom) {
        direction = kUIDragPanelDirBottom;
    }
    if (direction == kUIDragPanelDirNone) return;
    m_nBerthDirection = direction;
    m_berthListeners[direction].fire(this);
}

// A press on content that fits inside the panel in both axes starts no drag. A running glide is
// stopped so the finger takes over. A running bounce leaves the press ignored until the bounce
// ends. The node-space point feeds the per-move deltas, and the world point feeds the release
// velocity.
void UIDragPanel::onPress(const CCPoint& touchPoint) {
    m_pStolenChild = nullptr;
    const CCRect panel = getRect();
    const CCRect inner = m_pInnerContainer->getRect();
    if (panel.size.width >= inner.size.width && panel.size.height >= inner.size.height) {
        m_bTouchPressed = false;  // nothing to drag
        return;
    }
    m_bTouchPressed = true;
    m_fSlideTime = 0.0f;
    if (m_move.running) {
        if (m_move.kind == kUIDragPanelMoveBounce) {
            m_bTouchPressed = false;  // a bounce cannot be caught
        } else {
            m_move.running = false;
            m_nMoveType = kUIDragPanelMoveNone;
        }
    }
    m_touchStartNodeSpace = m_pRenderer->convertToNodeSpace(touchPoint);
    m_touchStartWorldSpace = touchPoint;
}

// m_touchStartNodeSpace is updated on every call, so each delta is measured from the previous
// move. Without bounce, the berth check runs on every move, so its listener may fire again and
// again while the content rests on an edge. With bounce, the content may be pulled freely until
// the finger leaves the panel. After that, further moves are ignored until the release.
void UIDragPanel::onMove(const CCPoint& touchPoint) {
    if (!m_bTouchPressed || m_bBounceBeginning) return;
    const CCPoint local = m_pRenderer->convertToNodeSpace(touchPoint);
    CCPoint delta = local - m_touchStartNodeSpace;
    m_touchStartNodeSpace = local;
    if (!m_bBounceEnabled) {
        m_nBerthDirection = kUIDragPanelDirNone;
        delta = keepEdgesCovered(delta);
    }
    moveInnerContainer(delta);
    if (!m_bBounceEnabled) {
        checkBerth();
        return;
    }
    if (hitTest(touchPoint)) return;
    // The finger left the panel: content pulled past an edge springs back at once.
    if (isEdgeUncovered()) {
        m_bBounceBeginning = true;
        if (!(m_move.running && m_move.kind == kUIDragPanelMoveBounce)) startBounce();
    }
}

// A release outside the panel starts no glide; any needed bounce has already begun in onMove. The
// velocity is the average movement per frame at 60 frames per second. For example, 120 points over
// 0.5 s gives 4 points, which the glide then covers. Without bounce, the glide is cut like a drag
// delta. The move starts even at zero speed, so its step can start a bounce and its end checks the
// berth.
void UIDragPanel::onRelease(const CCPoint& touchPoint) {
    if (!m_bTouchPressed) return;
    m_bTouchPressed = false;
    m_bBounceBeginning = false;
    if (!hitTest(touchPoint)) return;
    // A release in the same frame as the press has no measurable speed: no glide, but a pulled
    // edge still springs back.
    CCPoint velocity;
    if (m_fSlideTime > 0) velocity = (touchPoint - m_touchStartWorldSpace) / (kVelocityFrames * m_fSlideTime);
    m_fSlideTime = 0.0f;
    if (!m_bBounceEnabled) velocity = keepEdgesCovered(velocity);
    m_nMoveType = kUIDragPanelMoveInertial;
    startMove(kUIDragPanelMoveInertial, velocity, m_fInertialMoveDuration, m_fInertialMoveEaseRate);
}

// A bounce that is already running is not restarted.
void UIDragPanel::endDragWithoutGlide() {
    if (!m_bTouchPressed) return;
    m_bTouchPressed = false;
    m_bBounceBeginning = false;
    m_fSlideTime = 0.0f;
    const bool bouncing = m_move.running && m_move.kind == kUIDragPanelMoveBounce;
    if (m_bBounceEnabled && !bouncing && isEdgeUncovered()) startBounce();
}

// An inertial duration of zero or less becomes FLT_EPSILON, so the glide still ends through
// finishMove. previous starts at start so stepMove can detect outside moves.
void UIDragPanel::startMove(int kind, const CCPoint& by, float duration, float easeRate) {
    m_move.running = true;
    m_move.kind = kind;
    m_move.duration = kind == kUIDragPanelMoveInertial && duration <= 0 ? FLT_EPSILON : duration;
    m_move.easeRate = easeRate;
    m_move.elapsed = 0.0f;
    m_move.firstTick = true;
    m_move.by = by;
    m_move.start = m_move.previous = m_pInnerContainer->getPosition();
}

// The offset puts each uncovered edge back on the panel's edge. For example, with left at 20, the
// offset is (-20, 0) and the direction is Left. Corners come first, then left, top, right, bottom;
// this order differs from checkBerth's.
void UIDragPanel::startBounce() {
    const Edges e = innerEdges();
    const float width = getWidth();
    const float height = getHeight();
    const bool left = e.left > kEdgeTolerance;
    const bool bottom = e.bottom > kEdgeTolerance;
    const bool right = e.right < width - kEdgeTolerance;
    const bool top = e.top < height - kEdgeTolerance;
    int direction = kUIDragPanelDirNone;
    CCPoint by;
    if (left && bottom) {
        direction = kUIDragPanelDirLeftBottom;
        by = CCPoint(-e.left, -e.bottom);
    } else if (left && top) {
        direction = kUIDragPanelDirLeftTop;
        by = CCPoint(-e.left, height - e.top);
    } else if (right && bottom) {
        direction = kUIDragPanelDirRightBottom;
        by = CCPoint(width - e.right, -e.bottom);
    } else if (right && top) {
        direction = kUIDragPanelDirRightTop;
        by = CCPoint(width - e.right, height - e.top);
    } else if (left) {
        direction = kUIDragPanelDirLeft;
        by = CCPoint(-e.left, 0);
    } else if (top) {
        direction = kUIDragPanelDirTop;
        by = CCPoint(0, height - e.top);
    } else if (right) {
        direction = kUIDragPanelDirRight;
        by = CCPoint(width - e.right, 0);
    } else if (bottom) {
        direction = kUIDragPanelDirBottom;
        by = CCPoint(0, -e.bottom);
    }
    if (direction == kUIDragPanelDirNone) return;
    m_nBounceDirection = direction;
    m_nMoveType = kUIDragPanelMoveBounce;
    startMove(kUIDragPanelMoveBounce, by, m_fBounceDuration, m_fBounceEaseRate);
}

// On the first step, elapsed stays 0, so the frame that started the move adds no time.
void UIDragPanel::stepMove(float dt) {
    if (m_move.firstTick) {
        m_move.firstTick = false;
        m_move.elapsed = 0.0f;
    } else {
        m_move.elapsed += dt;
    }
    // A move made from outside since the last step is kept: the eased path shifts with it.
    m_move.start = m_move.start + (m_pInnerContainer->getPosition() - m_move.previous);
    const float progress = std::clamp(m_move.elapsed / std::max(m_move.duration, FLT_EPSILON), 0.0f, 1.0f);
    // progress^(1/easeRate) starts fast and slows down. With a rate of 2, a progress of 0.25 gives
    // 0.5.
    const float eased = std::pow(progress, 1.0f / m_move.easeRate);
    const CCPoint position = m_move.start + m_move.by * eased;
    m_pInnerContainer->setPosition(position);
    m_move.previous = position;
    refreshChildrenVisibility();
    // A glide that uncovers an edge while bounce is enabled is replaced at once by a bounce from
    // where it stands.
    if (m_move.kind == kUIDragPanelMoveInertial && m_bBounceEnabled && isEdgeUncovered()) {
        startBounce();
        return;
    }
    if (m_move.elapsed >= m_move.duration) finishMove();
}

// An inertial move ends with a berth check. A bounce fires bounce-over first and then its
// direction's listener. The direction is saved beforehand, and the chain stops if a listener
// released the panel.
void UIDragPanel::finishMove() {
    m_move.running = false;
    m_nMoveType = kUIDragPanelMoveNone;
    if (m_move.kind == kUIDragPanelMoveInertial) {
        checkBerth();
        return;
    }
    const int direction = m_nBounceDirection;
    m_bounceOverListener.fire(this);
    if (isResourcesReleased()) return;
    m_bounceListeners[direction].fire(this);
    if (isResourcesReleased()) return;
    m_nBounceDirection = kUIDragPanelDirNone;
}

void UIDragPanel::onChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    scrollWithChildTouch(*this, handleState, sender, touchPoint);
}

void UIDragPanel::notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    notifyScrollOfChildTouch(*this, handleState, sender, touchPoint);
}

// The base handler runs first, and the drag runs only if that handler did not release the panel.
void UIDragPanel::onTouchBegan(const CCPoint& touchPoint) {
    UIPanel::onTouchBegan(touchPoint);
    if (!isResourcesReleased()) onPress(touchPoint);
}

void UIDragPanel::onTouchMoved(const CCPoint& touchPoint) {
    UIPanel::onTouchMoved(touchPoint);
    if (!isResourcesReleased()) onMove(touchPoint);
}

void UIDragPanel::onTouchEnded(const CCPoint& touchPoint) {
    UIPanel::onTouchEnded(touchPoint);
    if (!isResourcesReleased()) onRelease(touchPoint);
}

void UIDragPanel::onTouchCancelled(const CCPoint& touchPoint) {
    UIPanel::onTouchCancelled(touchPoint);
    endDragWithoutGlide();
}

// Directions outside 1 to 8 are ignored; a new listener replaces the old one for its direction.
void UIDragPanel::addBerthEvent(int direction, CCObject* target, CCMenuHandlerSelector selector) {
    if (direction > kUIDragPanelDirNone && direction < kDirectionCount) {
        m_berthListeners[direction] = UIEventListener{target, selector};
    }
}

void UIDragPanel::addBounceEvent(int direction, CCObject* target, CCMenuHandlerSelector selector) {
    if (direction > kUIDragPanelDirNone && direction < kDirectionCount) {
        m_bounceListeners[direction] = UIEventListener{target, selector};
    }
}

void UIDragPanel::addBounceOverEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_bounceOverListener = UIEventListener{target, selector};
}

}  // namespace engine2d::extension
