#pragma once

#include "engine/extension/gui/UITextButton.h"

#include <cstdint>

namespace Brivel {

// The release-only flag given to the most recent MyUIButton::create.
extern std::uint8_t gMyUIButtonReleaseOnly;

// A text button that moves as a whole while pressed, instead of showing a pressed picture.
class MyUIButton : public engine2d::extension::UITextButton {
public:
    // Not autoreleased: the caller owns the one reference (widget convention); null when the
    // button's init fails. releaseOnly is remembered in gMyUIButtonReleaseOnly.
    static MyUIButton* create(bool releaseOnly);

    // Unless the most recent create was release-only, a touch that leaves the button (cancel)
    // reports to the same listener; so callers add it right after creating the button.
    void addReleaseEvent(engine2d::CCObject* target, engine2d::CCMenuHandlerSelector selector) override;

    // As the widget's, and only on the drawn face of a picture whose frame keeps room around it
    // (ButtonFaces.h).
    bool hitTest(const engine2d::CCPoint& point) override;

    void setTitlePosition(const engine2d::CCPoint& position);
    void setTitleRotation(float degrees);
    void setTitleColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);

protected:
    // The whole renderer moves by (-5, +5) and (+5, -5); the pictures never switch.
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
};

}  // namespace Brivel
