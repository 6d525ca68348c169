#pragma once

#include "engine/core/CCMenuItemSprite.h"

#include <string>

namespace engine2d {
class CCSpriteFrame;
}

// An image menu item with an optional caption on its picture. While the finger is down its
// picture moves by the press offset and the button sound plays, as long as pressEnabled is set
// (by the item's init). Item buttons of the round's HUD derive from it and construct it bare.
class CCMenuItemSingleImage : public engine2d::CCMenuItemSprite {
public:
    // An item with no pictures and no listener; the subclass initialises it.
    CCMenuItemSingleImage() = default;

    // The picture of the frame (none without one), mirrored when flip is set, with the caption
    // (when not empty) drawn at twice the font size and half scale: centred on the picture, or
    // fitted to 0.6 of its width low on it. `spare` is not used. Autoreleased, or null when the
    // item's init fails.
    static CCMenuItemSingleImage* create(engine2d::CCSpriteFrame* frame, const std::string& caption,
                                         engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector,
                                         bool flip, bool captionCentred, const char* fontName, float fontSize,
                                         float spare, const engine2d::CCPoint& pressOffset);

    void select() override;
    void unselect() override;

    engine2d::CCPoint pressOffset;  // points
    bool pressEnabled = false;

private:
    bool initWithFrame(engine2d::CCSpriteFrame* frame, const std::string& caption, engine2d::CCObject* target,
                       engine2d::CCMenuHandlerSelector selector, bool flip, bool captionCentred,
                       const char* fontName, float fontSize, const engine2d::CCPoint& offset);
};
