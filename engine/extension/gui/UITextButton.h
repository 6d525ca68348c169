#pragma once

#include "engine/extension/gui/UIButton.h"

#include <cstdint>

namespace engine2d {
class CCLabelTTF;
}

namespace engine2d::extension {

// An image button with a title text centred on its normal picture, drawn above the pictures and
// moved with the normal picture when pressed.
class UITextButton : public UIButton {
public:
    UITextButton();
    ~UITextButton() override;

    static UITextButton* create();  // not autoreleased

    void setText(const char* text);  // null is ignored
    void setTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void setFontSize(float size);  // points
    void setFontName(const char* name);
    CCLabelTTF* getTitle() const { return m_pTextButtonRenderer; }

    // Also on the title, in nine-slice mode too.
    void setFlipX(bool flipX) override;
    void setFlipY(bool flipY) override;
    // Keeps the title centred on the normal picture.
    void setAnchorPoint(const CCPoint& anchorPoint) override;

protected:
    bool init() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    void moveTitleWithPicture(bool wasOffset);

    CCLabelTTF* m_pTextButtonRenderer = nullptr;  // child of the renderer; null until init
};

}  // namespace engine2d::extension
