#pragma once

#include "engine/extension/gui/UIWidget.h"

namespace engine2d {
class CCLabelBMFont;
}

namespace engine2d::extension {

// A bitmap-font text. Shows nothing until it has a font and a text; a new font drops the text,
// so the text is set after the font.
class UILabelBMFont : public UIWidget {
public:
    UILabelBMFont();
    ~UILabelBMFont() override;

    static UILabelBMFont* create();  // not autoreleased

    // A ".fnt" file; one that cannot be loaded gives one log line and a label without a font.
    void setFntFile(const char* fileName);
    void setText(const char* text);  // null is ignored
    const char* getStringValue();
    CCLabelBMFont* getFontRenderer() const { return m_pLabelBMFontRenderer; }

    void setAnchorPoint(const CCPoint& anchorPoint) override;
    CCNode* getValidNode() override;

protected:
    bool init() override;
    void initNodes() override;

private:
    CCLabelBMFont* m_pLabelBMFontRenderer = nullptr;  // child of the renderer
};

}  // namespace engine2d::extension
