/*
 * Implements the toggle item. The overlay is kept in the disabled-image slot, and toggled is true
 * while that overlay is hidden or absent. select re-reads this from the overlay and shifts both
 * pictures, unselect shifts them back, and activate flips the state before the listener runs.
 */
#include "game/ui/CCMenuItemToggeImage.h"

#include "engine/graphics/CCSprite.h"
#include "game/foundation/SoundManager.h"
#include "game/ui/UISounds.h"

using engine2d::CCNode;

namespace {

CCNode* spriteOf(engine2d::CCSpriteFrame* frame) {
    return frame ? engine2d::CCSprite::createWithSpriteFrame(frame) : nullptr;
}

}  // namespace

CCMenuItemToggeImage* CCMenuItemToggeImage::create(engine2d::CCSpriteFrame* normalFrame,
                                                   engine2d::CCSpriteFrame* overlayFrame,
                                                   engine2d::CCObject* target,
                                                   engine2d::CCMenuHandlerSelector selector) {
    return engine2d::ccCreateWith(new CCMenuItemToggeImage(), [&](CCMenuItemToggeImage* item) {
        return item->initWithNormalSprite(spriteOf(normalFrame), nullptr, spriteOf(overlayFrame), target, selector);
    });
}

void CCMenuItemToggeImage::moveImages(const engine2d::CCPoint& by) {
    for (CCNode* image : {m_pNormalImage.get(), m_pDisabledImage.get()}) {
        if (image) image->setPosition(image->getPosition() + by);
    }
}

void CCMenuItemToggeImage::select() {
    CCMenuItemSprite::select();
    // Re-reading the overlay here picks up visibility changes made elsewhere, such as by
    // showBothImages: a visible overlay gives toggled false, so the tap then hides it.
    toggled = !(m_pDisabledImage && m_pDisabledImage->isVisible());
    moveImages(pressOffset);
    Brivel::SoundManager::sharedSoundManager()->playEffect(Brivel::kSoundButton);
}

void CCMenuItemToggeImage::unselect() {
    CCMenuItemSprite::unselect();
    moveImages(engine2d::CCPoint(-pressOffset.x, -pressOffset.y));
}

void CCMenuItemToggeImage::activate() {
    const bool wasToggled = toggled;
    toggled = !wasToggled;
    // The overlay takes the old state: toggled true meant it was hidden, so it becomes visible and
    // toggled turns false.
    if (m_pDisabledImage) m_pDisabledImage->setVisible(wasToggled);
    CCMenuItemSprite::activate();
}

void CCMenuItemToggeImage::showBothImages() {
    if (m_pDisabledImage) m_pDisabledImage->setVisible(true);
    if (m_pNormalImage) m_pNormalImage->setVisible(true);
}
