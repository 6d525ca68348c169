/*
 * Builds the HUD's button menus and changes how they answer touches. The create functions all end
 * in createWithArray: the variadic form collects its items into an array first. While the menu
 * tracks a touch, sliding onto a different item (or off all items) activates the item left behind,
 * and lifting the finger activates the tracked item. A cancelled touch never activates: the item
 * is unselected, or told to cancel its press when it implements BVCancellablePress.
 */
#include "game/play/hud/BVMenu.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCMenuItem.h"

namespace Brivel {

using engine2d::CCMenuItem;

BVMenu* BVMenu::create(CCMenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    BVMenu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

// The list is read until a null pointer, so callers must end it with null; a null first item
// passes a null array on.
BVMenu* BVMenu::createWithItems(CCMenuItem* first, va_list args) {
    engine2d::CCArray* array = nullptr;
    if (first) {
        array = engine2d::CCArray::createWithObjects(first, nullptr);
        while (CCMenuItem* item = va_arg(args, CCMenuItem*)) array->addObject(item);
    }
    return createWithArray(array);
}

BVMenu* BVMenu::createWithArray(engine2d::CCArray* items) {
    return engine2d::ccCreateWith(new BVMenu(), [items](BVMenu* menu) { return menu->initWithArray(items); });
}

void BVMenu::touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent*) {
    if (getState() != kStateTrackingTouch) return;
    CCMenuItem* under = itemForTouch(touch);
    // Still over the tracked item, or over no item as before: nothing changes.
    if (under == getSelectedItem()) return;
    // The item left behind is activated after the new one is tracked: its handler may change
    // the menu, and the menu then drops the tracked item itself.
    const engine2d::CCScopedHold hold(this);
    // The selected item is taken off the menu and held here, so it outlives its own handler.
    const engine2d::CCRetained<CCMenuItem> left = takeSelectedItem();
    setTracking(under, kStateTrackingTouch);
    if (left) {
        left->unselect();
        left->activate();
    }
    if (CCMenuItem* tracked = getSelectedItem()) tracked->select();
}

void BVMenu::touchEnded(engine2d::CCTouch*, engine2d::CCEvent*) {
    if (getState() != kStateTrackingTouch) return;
    const engine2d::CCScopedHold hold(this);
    const engine2d::CCRetained<CCMenuItem> item = takeSelectedItem();
    if (!item) return;
    item->unselect();
    item->activate();
}

void BVMenu::touchCancelled(engine2d::CCTouch*, engine2d::CCEvent*) {
    if (getState() != kStateTrackingTouch) return;
    const engine2d::CCScopedHold hold(this);
    const engine2d::CCRetained<CCMenuItem> item = takeSelectedItem();
    if (!item) return;
    // Buttons that fire on release take cancelPress, so a cancelled touch does not fire them.
    if (auto* cancellable = dynamic_cast<BVCancellablePress*>(item.get())) {
        cancellable->cancelPress();
    } else {
        item->unselect();
    }
}

}  // namespace Brivel
