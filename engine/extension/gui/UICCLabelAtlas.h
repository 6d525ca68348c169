#pragma once

#include "engine/graphics/CCLabelAtlas.h"

#include <cstdint>

namespace engine2d::extension {

// The atlas label of UILabelAtlas: made without a character map, it draws nothing (and ignores
// texts) until setProperty gives it one. It takes its parent's displayed opacity as its own.
class UICCLabelAtlas : public CCLabelAtlas {
public:
    UICCLabelAtlas() = default;
    ~UICCLabelAtlas() override;

    static UICCLabelAtlas* create();  // not initialised; autoreleased

    // The character map's cells (pixels of one glyph) hold consecutive characters from
    // startCharMap on. A map that cannot be loaded gives one log line and an empty label.
    void setProperty(const char* text, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                     unsigned int startCharMap);

    void setString(const char* text) override;
    void draw() override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
};

}  // namespace engine2d::extension
