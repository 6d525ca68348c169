#pragma once

#include "engine/extension/gui/UIWidget.h"

namespace engine2d {
class CCLabelTTF;
}

namespace engine2d::extension {

// A system-font text. With touch scaling on, it grows by half its normal scale while pressed.
class UILabel : public UIWidget {
public:
    UILabel();
    ~UILabel() override;

    static UILabel* create();  // not autoreleased

    void setText(const char* text);  // null is ignored
    const char* getStringValue();
    void setFontSize(float size);  // points
    void setFontName(const char* name);
    // Remembers the current scale as the normal one; a later setScale is undone by the next
    // release of a touch-scaling label.
    void setTouchScaleChangeAble(bool enabled);
    bool getTouchScaleChangeAble() const { return m_bTouchScaleChangeEnabled; }
    CCLabelTTF* getTextRenderer() const { return m_pLabelRenderer; }

    // Scales the font size by the larger factor instead of the widget.
    void applyScaleFactor(float x, float y) override;
    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    CCNode* getValidNode() override;

protected:
    bool init() override;
    void initNodes() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;

private:
    static constexpr float kPressedScaleIncrement = 0.5f;

    CCLabelTTF* m_pLabelRenderer = nullptr;  // child of the renderer
    float m_fNormalScaleValue = 1.0f;
    bool m_bTouchScaleChangeEnabled = false;
};

}  // namespace engine2d::extension
