/*
 * Shows modal alerts one at a time from a process-wide queue that holds one reference to each
 * alert. show appends and retains the alert, and the alert at the front is presented: it is laid
 * out, set as the director's notification node and registered as a touch delegate that swallows
 * touches. A touch that begins and ends on the same button calls dismissWithClickedButtonIndex.
 * That call removes the alert from the queue, takes it down, presents the next one, tells the
 * delegate and finally drops the queue's reference. The layout is rebuilt on each presentation
 * from the current window size.
 */
#include "engine/platform/sdl/AlertView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/platform/sdl/AlertViewDelegate.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace engine2d::platform {

namespace {

// Served before every other touch handler.
constexpr int kTouchPriority = std::numeric_limits<int>::min();

// Points.
constexpr float kMargin = 20.0f;  // at least this much window shows around the panel
constexpr float kMaxPanelWidth = 280.0f;
constexpr float kPadding = 14.0f;
constexpr float kGap = 6.0f;  // between the title and the message
constexpr float kButtonHeight = 40.0f;
constexpr float kTitleSize = 17.0f;
constexpr float kMessageSize = 14.0f;
constexpr float kButtonTextSize = 16.0f;

// Alpha 128 leaves the scene half visible behind the alert.
constexpr CCColor4B kDimColour{0, 0, 0, 128};
constexpr CCColor4B kPanelColour{242, 242, 242, 255};
constexpr CCColor4B kButtonColour{222, 226, 234, 255};
constexpr CCColor3B kTextColour{0, 0, 0};
constexpr CCColor3B kButtonTextColour{0, 90, 200};

// Every alert shown and not yet dismissed, each holding one reference; the first is on screen.
// Never destroyed: alerts may still go during static destruction.
std::deque<AlertView*>& alerts() {
    static auto* shown = new std::deque<AlertView*>();
    return *shown;
}

// Returns null for empty text, so layOut leaves out both the label and the gap that would go with
// it.
CCLabelTTF* label(const std::string& text, float size, float width, const CCColor3B& colour) {
    if (text.empty()) return nullptr;
    CCLabelTTF* made = CCLabelTTF::create(text.c_str(), "", size, CCSize(width, 0), kCCTextAlignmentCenter,
                                          kCCVerticalTextAlignmentTop);
    if (made) made->setColor(colour);
    return made;
}

}  // namespace

AlertView* AlertView::create(const std::string& title, const std::string& message,
                             const std::vector<std::string>& buttonTitles, AlertViewDelegate* delegate) {
    return ccCreateWith(new AlertView(), [&](AlertView* alert) {
        return alert->initWithTitle(title, message, buttonTitles, delegate);
    });
}

AlertView* AlertView::visibleAlert() { return alerts().empty() ? nullptr : alerts().front(); }

// The queue is swapped out before anything else, so the alerts being released no longer appear in
// it. Only the front alert was ever presented, so only it needs takeDown.
void AlertView::removeAll() {
    std::deque<AlertView*> taken;
    taken.swap(alerts());
    if (!taken.empty()) taken.front()->takeDown();
    for (AlertView* alert : taken) alert->release();
}

AlertView::~AlertView() = default;

bool AlertView::initWithTitle(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttonTitles, AlertViewDelegate* delegate) {
    // Refusing an empty button list keeps count at least 1 when layOut divides the panel width
    // among the buttons.
    if (buttonTitles.empty() || !CCNode::init()) return false;
    m_sTitle = title;
    m_sMessage = message;
    m_buttonTitles = buttonTitles;
    m_pDelegate = delegate;
    return true;
}

void AlertView::show() {
    std::deque<AlertView*>& shown = alerts();
    // A second show of a queued alert does nothing, so each queue entry matches exactly one
    // retain.
    if (std::find(shown.begin(), shown.end(), this) != shown.end()) return;
    retain();
    shown.push_back(this);
    // An alert queued behind another stays hidden until dismissals bring it to the front.
    if (shown.front() == this) present();
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex) {
    std::deque<AlertView*>& shown = alerts();
    const auto found = std::find(shown.begin(), shown.end(), this);
    // An alert that is not queued, or was already dismissed, is ignored and its delegate is not
    // told.
    if (found == shown.end()) return;
    // A waiting alert was never presented, so it leaves the queue without takeDown.
    const bool visible = found == shown.begin();
    shown.erase(found);
    if (visible) {
        takeDown();
        if (!shown.empty()) shown.front()->present();
    }
    // Told last, so that an alert it shows in turn waits behind the ones already waiting.
    if (m_pDelegate) m_pDelegate->alertViewClickedButtonAtIndex(this, buttonIndex);
    // This may destroy the alert, which is why the delegate is called first while it is still
    // alive.
    release();  // the list's reference
}

CCRect AlertView::getButtonRect(int buttonIndex) const {
    // Out-of-range indexes give an empty rect, and so does any index before the first layout.
    if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= m_buttonRects.size()) return CCRect();
    return m_buttonRects[static_cast<std::size_t>(buttonIndex)];
}

bool AlertView::touchBegan(CCTouch* touch, CCEvent*) {
    m_nPressedButton = buttonAt(touch->getLocation());
    return true;  // modal: every touch is the alert's
}

void AlertView::touchEnded(CCTouch* touch, CCEvent*) {
    const int pressed = m_nPressedButton;
    m_nPressedButton = -1;
    // The pressed index is cleared before the call because dismissing may release and destroy this
    // alert.
    if (pressed >= 0 && buttonAt(touch->getLocation()) == pressed) dismissWithClickedButtonIndex(pressed);
}

void AlertView::touchCancelled(CCTouch*, CCEvent*) { m_nPressedButton = -1; }

void AlertView::present() {
    layOut();
    CCDirector* director = CCDirector::sharedDirector();
    director->setNotificationNode(this);
    // The lowest priority value together with swallowing claims every touch ahead of the scene's
    // own handlers.
    director->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void AlertView::takeDown() {
    CCDirector* director = CCDirector::sharedDirector();
    director->getTouchDispatcher()->removeDelegate(this);
    // The notification node is cleared only when it is still this alert, so one set elsewhere
    // since then stays.
    if (director->getNotificationNode() == this) director->setNotificationNode(nullptr);
    m_nPressedButton = -1;
}

// The panel in the middle of the window: the title and the message wrapped to its width, the
// buttons side by side along its bottom edge, parted by lines of the panel's colour.
void AlertView::layOut() {
    // Rebuilt from scratch on each presentation, so a window resized while the alert waited is
    // laid out anew.
    removeAllChildren();
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    setContentSize(window);
    addChild(CCLayerColor::create(kDimColour, window.width, window.height));

    // For a 480-point window this gives min(440, 280) = 280. For a 200-point window it gives 160.
    // A 30-point window gives -10, which is raised to 28, so textWidth is 0 rather than negative.
    const float width = std::max(std::min(window.width - 2 * kMargin, kMaxPanelWidth), 2 * kPadding);
    const float textWidth = width - 2 * kPadding;
    CCLabelTTF* title = label(m_sTitle, kTitleSize, textWidth, kTextColour);
    CCLabelTTF* message = label(m_sMessage, kMessageSize, textWidth, kTextColour);
    float textHeight = 0.0f;
    if (title) textHeight += title->getContentSize().height;
    if (message) textHeight += (title ? kGap : 0.0f) + message->getContentSize().height;
    // For a 20-point title and a 34-point message: 28 + (20 + 6 + 34) + 40 = 128.
    const float height = 2 * kPadding + textHeight + kButtonHeight;
    // Centred in the window. For a 480×320 window and a 280×128 panel the origin is (100, 96).
    m_panelRect = CCRect((window.width - width) / 2, (window.height - height) / 2, width, height);

    CCLayerColor* panel = CCLayerColor::create(kPanelColour, width, height);
    panel->setPosition(m_panelRect.origin);
    addChild(panel);
    float top = m_panelRect.getMaxY() - kPadding;
    for (CCLabelTTF* text : {title, message}) {
        if (!text) continue;
        const float textHalfHeight = text->getContentSize().height / 2;
        text->setPosition(CCPoint(m_panelRect.getMidX(), top - textHalfHeight));
        addChild(text);
        // Each label is centred half its height below top, and top then drops by the label's
        // height plus kGap.
        top -= 2 * textHalfHeight + kGap;
    }

    m_buttonRects.clear();
    const std::size_t count = m_buttonTitles.size();
    // Equal shares of the panel width; two buttons on a 280-point panel are 140 points each.
    const float buttonWidth = width / static_cast<float>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const CCRect rect(m_panelRect.origin.x + buttonWidth * static_cast<float>(i), m_panelRect.origin.y,
                          buttonWidth, kButtonHeight);
        m_buttonRects.push_back(rect);
        const float rightLine = i + 1 < count ? 1.0f : 0.0f;
        // Each face is 1 point short at its top and, for every button but the last, at its right.
        // The panel colour shows through there as the dividing lines.
        CCLayerColor* face = CCLayerColor::create(kButtonColour, rect.size.width - rightLine, rect.size.height - 1.0f);
        face->setPosition(rect.origin);
        addChild(face);
        // The button's rect counts for hit-testing even when its label cannot be made.
        if (CCLabelTTF* text = CCLabelTTF::create(m_buttonTitles[i].c_str(), "", kButtonTextSize)) {
            text->setColor(kButtonTextColour);
            text->setPosition(CCPoint(rect.getMidX(), rect.getMidY()));
            addChild(text);
        }
    }
}

int AlertView::buttonAt(const CCPoint& location) const {
    for (std::size_t i = 0; i < m_buttonRects.size(); ++i) {
        // If a point lies in two rects, the lower index wins.
        if (m_buttonRects[i].containsPoint(location)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine2d::platform
