/*
 * Keeps a menu item's up to three image nodes as tagged children and decides which one is shown.
 * Each setter ignores a node that already holds a role, then replaceImage adds the new node
 * anchored at its lower-left corner, removes the old one and reruns updateImagesVisibility, so
 * visibility follows every change of image and of the enabled state. The normal image also sets
 * the item's content size.
 */
#include "engine/core/CCMenuItemSprite.h"

namespace engine2d {

namespace {

// Null images are skipped, so any image slot may be empty when visibility is updated.
void show(CCNode* image, bool visible) {
    if (image) image->setVisible(visible);
}

}  // namespace

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCNode* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCObject* listener,
                                           CCMenuHandlerSelector selector) {
    return create(normal, selected, nullptr, listener, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* listener,
                                           CCMenuHandlerSelector selector) {
    // The two shorter overloads route here, passing null for the missing disabled image or
    // listener.
    return ccCreateWith(new CCMenuItemSprite(), [&](CCMenuItemSprite* item) {
        return item->initWithNormalSprite(normal, selected, disabled, listener, selector);
    });
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* listener,
                                            CCMenuHandlerSelector selector) {
    // The base init runs first; when it fails, no image is attached.
    if (!initWithTarget(listener, selector)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
    // Colour and opacity set on the item then carry down to the image children.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

CCNode* CCMenuItemSprite::getNormalImage() { return m_pNormalImage; }

void CCMenuItemSprite::setNormalImage(CCNode* image) {
    // Setting the current image again, or moving an image between roles, does nothing; null passes
    // this check and removes the image.
    if (holdsImage(image)) return;
    replaceImage(m_pNormalImage, image, kNormalTag);
    // Example: a 120x40 normal image gives the item a 120x40 content size; null leaves the
    // previous size in place.
    if (image) setContentSize(image->getContentSize());
}

CCNode* CCMenuItemSprite::getSelectedImage() { return m_pSelectedImage; }

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
    if (holdsImage(image)) return;
    replaceImage(m_pSelectedImage, image, kSelectedTag);
}

CCNode* CCMenuItemSprite::getDisabledImage() { return m_pDisabledImage; }

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
    if (holdsImage(image)) return;
    replaceImage(m_pDisabledImage, image, kDisabledTag);
}

void CCMenuItemSprite::updateImagesVisibility() {
    // Example: disabled with no disabled image leaves showDisabled false, so the normal image
    // stays visible.
    const bool showDisabled = !m_bEnabled && m_pDisabledImage;
    show(m_pNormalImage, !showDisabled);
    // The selected image is hidden in every case here.
    show(m_pSelectedImage, false);
    show(m_pDisabledImage, showDisabled);
}

void CCMenuItemSprite::setEnabled(bool enabled) {
    // An unchanged state returns before the base call and the visibility pass.
    if (m_bEnabled == enabled) return;
    CCMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

bool CCMenuItemSprite::holdsImage(const CCNode* image) const {
    // Null never counts as held.
    return image && (image == m_pNormalImage || image == m_pSelectedImage || image == m_pDisabledImage);
}

void CCMenuItemSprite::replaceImage(CCRetained<CCNode>& slot, CCNode* image, int tag) {
    if (image) {
        // The new image is added before the old one is removed; its anchor (0, 0) puts its
        // lower-left corner at the item's origin.
        addChild(image, 0, tag);
        image->setAnchorPoint(CCPoint(0.0f, 0.0f));
    }
    // The old image leaves with cleanup, stopping its actions and timers; the slot then drops it
    // and holds the new one.
    if (slot) removeChild(slot, true);
    slot.reset(image);
    updateImagesVisibility();
}

}  // namespace engine2d
