#pragma once

#include "engine/extension/gui/UIWidget.h"

namespace engine2d::extension {

class UICCLabelAtlas;

// A text drawn from a fixed-grid character map. Shows nothing until setProperty. Its glyphs
// stand a quarter of their height above where the widget's anchor would put them.
class UILabelAtlas : public UIWidget {
public:
    UILabelAtlas();
    ~UILabelAtlas() override;

    static UILabelAtlas* create();  // not autoreleased

    // itemWidth, itemHeight: pixels of one cell; the map's first cell holds the first
    // character of startCharMap. The last argument is not used.
    void setProperty(const char* stringValue, const char* charMapFile, int itemWidth, int itemHeight,
                     const char* startCharMap, bool useSpriteFrame = false);
    void setStringValue(const char* value);
    const char* getStringValue();
    UICCLabelAtlas* getAtlasRenderer() const { return m_pLaberAtlasRenderer; }

    // The glyphs take (x, y - 0.25).
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    CCNode* getValidNode() override;

protected:
    bool init() override;
    void initNodes() override;

private:
    UICCLabelAtlas* m_pLaberAtlasRenderer = nullptr;  // child of the renderer
};

}  // namespace engine2d::extension
