/*
 * Keeps an atlas label from drawing or taking text until it has a texture atlas: setString and
 * draw pass to the base only once an atlas exists, and a failed setProperty logs a warning and
 * clears the text.
 */
#include "engine/extension/gui/UICCLabelAtlas.h"

#include "engine/base/CCLog.h"

namespace engine2d::extension {

UICCLabelAtlas::~UICCLabelAtlas() = default;

UICCLabelAtlas* UICCLabelAtlas::create() {
    auto* label = new UICCLabelAtlas();
    label->autorelease();
    return label;
}

void UICCLabelAtlas::setProperty(const char* text, const char* charMapFile, unsigned int itemWidth,
                                 unsigned int itemHeight, unsigned int startCharMap) {
    // initWithString loads the map and sets the text together; on success nothing more is done.
    if (initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) return;
    ccLog(LogLevel::Warning, "gui", "label atlas: cannot load character map '%s'", charMapFile ? charMapFile : "");
    setString("");  // an earlier map stays loaded but shows nothing
}

void UICCLabelAtlas::setString(const char* text) {
    if (getTextureAtlas()) CCLabelAtlas::setString(text);
}

void UICCLabelAtlas::draw() {
    if (getTextureAtlas()) CCLabelAtlas::draw();
}

// The parent's displayed opacity is set as this label's own opacity.
void UICCLabelAtlas::updateDisplayedOpacity(std::uint8_t parentOpacity) { CCAtlasNode::setOpacity(parentOpacity); }

}  // namespace engine2d::extension
