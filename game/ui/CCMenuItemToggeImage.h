#pragma once

#include "engine/core/CCMenuItemSprite.h"

namespace engine2d {
class CCSpriteFrame;
}

// A two-state image menu item: each completed tap shows or hides an overlay (the second
// picture, kept in the disabled-image slot) over the normal picture. Both pictures move by the
// press offset while the finger is down, and the press plays the button sound.
class CCMenuItemToggeImage : public engine2d::CCMenuItemSprite {
public:
    // Pictures of the two frames (none for a null frame); the overlay starts hidden.
    // Autoreleased, or null when the item's init fails.
    static CCMenuItemToggeImage* create(engine2d::CCSpriteFrame* normalFrame,
                                        engine2d::CCSpriteFrame* overlayFrame, engine2d::CCObject* target,
                                        engine2d::CCMenuHandlerSelector selector);

    void select() override;
    void unselect() override;
    // Flips the overlay, then calls the listener.
    void activate() override;
    // Shows the overlay over the normal picture.
    void showBothImages();

    engine2d::CCPoint pressOffset{2.0f, -2.0f};  // points
    bool toggled = false;

private:
    void moveImages(const engine2d::CCPoint& by);
};
