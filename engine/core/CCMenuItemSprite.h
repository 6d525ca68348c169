#pragma once

#include "engine/core/CCMenuItem.h"

namespace engine2d {

// A menu item drawn by up to three image nodes, its children: the normal image (which gives
// the item its size), a selected image and a disabled image. At most one of them is visible.
class CCMenuItemSprite : public CCMenuItem {
public:
    // Child tags of the three images.
    static constexpr int kNormalTag = 1;
    static constexpr int kSelectedTag = 2;
    static constexpr int kDisabledTag = 3;

    // Any image may be null; the game always gives a normal one.
    static CCMenuItemSprite* create(CCNode* normal, CCNode* selected, CCNode* disabled = nullptr);
    static CCMenuItemSprite* create(CCNode* normal, CCNode* selected, CCObject* listener,
                                    CCMenuHandlerSelector selector);
    static CCMenuItemSprite* create(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* listener,
                                    CCMenuHandlerSelector selector);
    virtual bool initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* listener,
                                      CCMenuHandlerSelector selector);

    // Each image is retained while it holds its role. A node that already holds one of the
    // three roles in this item is ignored by every setter.
    virtual CCNode* getNormalImage();
    // The item's content size becomes the image's (null removes the image, keeping the size).
    virtual void setNormalImage(CCNode* image);
    virtual CCNode* getSelectedImage();
    virtual void setSelectedImage(CCNode* image);  // null removes it
    virtual CCNode* getDisabledImage();
    virtual void setDisabledImage(CCNode* image);  // null removes it
    // Disabled with a disabled image: only that one shows. Otherwise only the normal image;
    // subclasses that show the selected image swap it in select and unselect.
    virtual void updateImagesVisibility();

    void setEnabled(bool enabled) override;

protected:
    CCRetained<CCNode> m_pNormalImage;
    CCRetained<CCNode> m_pSelectedImage;
    CCRetained<CCNode> m_pDisabledImage;

private:
    bool holdsImage(const CCNode* image) const;
    // Puts the new image in the slot as a child with the tag, dropping the old one.
    void replaceImage(CCRetained<CCNode>& slot, CCNode* image, int tag);
};

}  // namespace engine2d
