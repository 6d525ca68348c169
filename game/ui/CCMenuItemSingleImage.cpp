/*
 * Builds the single-image menu item. create passes its arguments to initWithFrame, which makes the
 * picture, adds the caption label as its child and initialises the sprite item with that picture
 * alone. select and unselect then shift the picture by the press offset and undo the shift, but
 * only while pressEnabled is set.
 */
#include "game/ui/CCMenuItemSingleImage.h"

#include "engine/graphics/CCSprite.h"
#include "game/foundation/SoundManager.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/UISounds.h"

using engine2d::CCPoint;

CCMenuItemSingleImage* CCMenuItemSingleImage::create(engine2d::CCSpriteFrame* frame, const std::string& caption,
                                                     engine2d::CCObject* target,
                                                     engine2d::CCMenuHandlerSelector selector, bool flip,
                                                     bool captionCentred, const char* fontName, float fontSize,
                                                     float spare, const CCPoint& pressOffset) {
    (void)spare;
    return engine2d::ccCreateWith(new CCMenuItemSingleImage(), [&](CCMenuItemSingleImage* item) {
        return item->initWithFrame(frame, caption, target, selector, flip, captionCentred, fontName, fontSize,
                                   pressOffset);
    });
}

bool CCMenuItemSingleImage::initWithFrame(engine2d::CCSpriteFrame* frame, const std::string& caption,
                                          engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector,
                                          bool flip, bool captionCentred, const char* fontName, float fontSize,
                                          const CCPoint& offset) {
    engine2d::CCSprite* image = frame ? engine2d::CCSprite::createWithSpriteFrame(frame) : nullptr;
    if (image) {
        if (flip) image->setFlipX(true);
        if (!caption.empty()) {
            Brivel::LabelTTF16Bit* label = Brivel::LabelTTF16Bit::createWithText(caption.c_str(), fontName,
                                                                                 2 * fontSize);
            if (label) {
                label->setScale(0.5f);
                // Positions use the picture's content size, the label's parent space, so the
                // picture's own scale does not move the label.
                const engine2d::CCSize size = image->getContentSize();
                if (captionCentred) {
                    label->setPosition(CCPoint(size.width / 2, size.height / 2));
                } else {
                    // The width limit counts the picture's x scale: a picture 200 points wide at
                    // scale 1 leaves 120 points for the caption.
                    Brivel::fitLabelFontToWidth(label, caption.c_str(), 0.6f * size.width * image->getScaleX());
                    // A caption that is not centred sits at 17 % of the picture's height above its
                    // bottom.
                    label->setPosition(CCPoint(size.width / 2, size.height * 0.17f));
                }
                image->addChild(label);
            }
        }
    }
    // pressEnabled is set even when no picture was made; the press shift then skips the null
    // picture.
    pressEnabled = true;
    pressOffset = offset;
    // The picture goes in as the normal image only, with no selected or disabled image, and create
    // passes on this init result.
    return initWithNormalSprite(image, nullptr, nullptr, target, selector);
}

void CCMenuItemSingleImage::select() {
    if (!pressEnabled) return;
    CCMenuItemSprite::select();
    // The offset is added here and subtracted in unselect, so each matched pair returns the
    // picture to where it was.
    if (m_pNormalImage) m_pNormalImage->setPosition(m_pNormalImage->getPosition() + pressOffset);
    Brivel::SoundManager::sharedSoundManager()->playEffect(Brivel::kSoundButton);
}

void CCMenuItemSingleImage::unselect() {
    if (!pressEnabled) return;
    CCMenuItemSprite::unselect();
    if (m_pNormalImage) m_pNormalImage->setPosition(m_pNormalImage->getPosition() - pressOffset);
}
