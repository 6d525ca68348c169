/*
 * Runs the menu's touch handling as a two-state machine. touchBegan moves from waiting to tracking
 * when a touch lands on an item; touchMoved re-selects as the finger crosses items; touchEnded and
 * touchCancelled return to waiting. The selected item is held through a CCRetained reference that
 * changes only through setSelectedItem or takeSelectedItem, and removeChild and onExit clear it.
 * Every create overload ends in initWithArray.
 */
#include "engine/core/CCMenu.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMenuItem.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"

#include <utility>

namespace engine2d {

CCMenu::CCMenu() = default;

CCMenu::~CCMenu() = default;

CCMenu* CCMenu::create() { return createWithArray(nullptr); }

// The arguments after item must end with a null pointer, because createWithItems reads them until
// it meets one.
CCMenu* CCMenu::create(CCMenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    CCMenu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

CCMenu* CCMenu::createWithItems(CCMenuItem* first, va_list args) {
    CCArray* array = nullptr;
    if (first) {
        array = CCArray::createWithObjects(first, nullptr);
        while (CCMenuItem* item = va_arg(args, CCMenuItem*)) array->addObject(item);
    }
    return createWithArray(array);
}

CCMenu* CCMenu::createWithArray(CCArray* items) {
    return ccCreateWith(new CCMenu(), [items](CCMenu* menu) { return menu->initWithArray(items); });
}

bool CCMenu::init() { return initWithArray(nullptr); }

// Priority and mode are set before touch is enabled, so the registration made on entering uses
// them.
bool CCMenu::initWithArray(CCArray* items) {
    if (!CCLayer::init()) return false;
    setTouchPriority(kHandlerPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;

    const CCSize& winSize = CCDirector::sharedDirector()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(winSize);
    setPosition(CCPoint(winSize.width / 2, winSize.height / 2));

    if (items) {
        int zOrder = 0;
        // Each element is treated as a CCMenuItem. z-orders count up from 0 in array order, and
        // each item's own tag is kept.
        for (CCObject* object : *items) {
            auto* item = static_cast<CCMenuItem*>(object);
            addChild(item, zOrder++, item->getTag());
        }
    }
    setSelectedItem(nullptr);
    m_eState = kStateWaiting;
    // Cascading lets the menu's colour and opacity reach its items.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool CCMenu::isEnabled() { return m_bEnabled; }

void CCMenu::setEnabled(bool enabled) { m_bEnabled = enabled; }

// Clearing first stops the menu from holding a removed child as its selection.
void CCMenu::removeChild(CCNode* child, bool cleanup) {
    if (child && child == m_pSelectedItem) setSelectedItem(nullptr);
    CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::onExit() {
    // Only a touch in progress needs undoing; a waiting menu has no selection.
    if (m_eState == kStateTrackingTouch) {
        if (m_pSelectedItem) m_pSelectedItem->unselect();
        setSelectedItem(nullptr);
        m_eState = kStateWaiting;
    }
    CCLayerRGBA::onExit();
}

void CCMenu::registerWithTouchDispatcher() {
    // The true flag swallows claimed touches, so handlers with a later priority never see them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool CCMenu::touchBegan(CCTouch* touch, CCEvent*) {
    // Returning false leaves the touch to other handlers.
    if (m_eState != kStateWaiting || !isShownOnScreen() || !m_bEnabled) return false;
    setSelectedItem(itemForTouch(touch));
    // With no item hit, the state stays waiting and the selection stays null.
    if (!m_pSelectedItem) return false;
    m_eState = kStateTrackingTouch;
    m_pSelectedItem->select();
    return true;
}

void CCMenu::touchMoved(CCTouch* touch, CCEvent*) {
    if (m_eState != kStateTrackingTouch) return;
    CCMenuItem* item = itemForTouch(touch);
    // This covers staying on the same item as well as staying off every item.
    if (item == m_pSelectedItem) return;
    if (m_pSelectedItem) m_pSelectedItem->unselect();
    setSelectedItem(item);
    // Leaving every item keeps tracking with a null selection; touchEnded then returns without
    // activating.
    if (m_pSelectedItem) m_pSelectedItem->select();
}

void CCMenu::touchEnded(CCTouch* touch, CCEvent*) {
    if (m_eState != kStateTrackingTouch) return;
    // The selection's reference moves here: the activation may remove this menu or the item
    // from the tree, and both must outlive it.
    const CCScopedHold hold(this);
    const CCRetained<CCMenuItem> item = takeSelectedItem();  // goes before the menu's hold
    if (!item) return;
    // The item is unselected before activation, so the handler sees it in its normal state.
    item->unselect();
    // Only where the finger lifts: a touch that ended off the item without a last move
    // would otherwise still activate it.
    if (itemForTouch(touch) == item) item->activate();
}

void CCMenu::touchCancelled(CCTouch*, CCEvent*) {
    // Same cleanup as onExit, without activation.
    if (m_eState != kStateTrackingTouch) return;
    m_eState = kStateWaiting;
    if (m_pSelectedItem) m_pSelectedItem->unselect();
    setSelectedItem(nullptr);
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    if (!m_pChildren) return nullptr;
    const CCPoint location = touch->getLocation();
    // The first match wins. Hidden, disabled and non-item children are skipped. convertToNodeSpace
    // accounts for the item's transform, so a 100x40 item matches local points from (0,0) to
    // (100,40).
    for (CCObject* object : *m_pChildren) {
        auto* item = dynamic_cast<CCMenuItem*>(object);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const CCSize& size = item->getContentSize();
        if (CCRect(0.0f, 0.0f, size.width, size.height).containsPoint(item->convertToNodeSpace(location))) {
            return item;
        }
    }
    return nullptr;
}

bool CCMenu::isShownOnScreen() {
    // Walks up to the root; one invisible ancestor is enough to refuse.
    for (CCNode* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

void CCMenu::setTracking(CCMenuItem* item, State state) {
    setSelectedItem(item);
    m_eState = state;
}

CCRetained<CCMenuItem> CCMenu::takeSelectedItem() {
    // The state returns to waiting before the reference leaves the menu.
    m_eState = kStateWaiting;
    return std::move(m_pSelectedItem);
}

void CCMenu::setSelectedItem(CCMenuItem* item) {
    // A null item clears the selection.
    m_pSelectedItem.reset(item);
}

}  // namespace engine2d
