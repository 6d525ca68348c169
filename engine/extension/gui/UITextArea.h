#pragma once

#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCFontDefinition.h"

#include <cstdint>

namespace engine2d {
class CCLabelTTF;
}

namespace engine2d::extension {

// A multi-line system-font text in a box, with alignments.
class UITextArea : public UIWidget {
public:
    UITextArea();
    ~UITextArea() override;

    static UITextArea* create();  // not autoreleased

    void setText(const char* text);  // null is ignored
    const char* getStringValue();
    void setTextAreaSize(const CCSize& size);  // points; (0, 0): no box
    void setTextHorizontalAlignment(CCTextAlignment alignment);
    void setTextVerticalAlignment(CCTextVAlignment alignment);
    void setTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void setFontSize(float size);  // points
    // Null or empty keeps the current font.
    void setFontName(const char* name);
    CCLabelTTF* getTextRenderer() const { return m_pTextAreaRenderer; }

    void setFlipX(bool flipX) override;
    bool isFlipX() override;
    void setFlipY(bool flipY) override;
    bool isFlipY() override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    CCNode* getValidNode() override;

protected:
    bool init() override;
    void initNodes() override;

private:
    CCLabelTTF* m_pTextAreaRenderer = nullptr;  // child of the renderer
};

}  // namespace engine2d::extension
