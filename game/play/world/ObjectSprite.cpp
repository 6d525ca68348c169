/*
 * Turns an object record into a sprite. createObjectSprite looks up the record's picture in the
 * shared frame table and converts the first frame's UV box into a pixel rectangle on its sheet. It
 * then loads that rectangle from the sheet path that objectTexturePath picks for the variant.
 */
#include "game/play/world/ObjectSprite.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCTexture2D.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"

#include <array>
#include <cstdlib>

namespace Brivel {

namespace {

// Sheet number for variants 1 to 7, indexed by variant minus one.
constexpr std::array<int, 7> kVariantSheets = {2, 3, 1, 3, 1, 2, 3};

}  // namespace

std::string objectTexturePath(const std::string& textureFile, int variant) {
    // "tex/" + k + "_d.png"
    if (textureFile.size() < 11) return textureFile;
    // For "tex/12_1.png" (size 12) this reads the 2 characters after "tex/", giving pack 12; a
    // middle that is not a number gives 0.
    const int pack = std::atoi(textureFile.substr(4, textureFile.size() - 10).c_str());
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    if (library != nullptr && library->isThemePack(pack)) return textureFile;
    if (variant < 1 || variant > 7) return textureFile;
    // Drops the last 5 characters and appends the variant's sheet: "tex/12_1.png" with variant 2
    // becomes "tex/12_" + "3" + ".png".
    return textureFile.substr(0, textureFile.size() - 5) +
           std::to_string(kVariantSheets[static_cast<std::size_t>(variant - 1)]) + ".png";
}

engine2d::CCSprite* createObjectSprite(const ObjectInfo& record, float& width, float& height, int variant) {
    width = 0.0f;
    height = 0.0f;
    const FrameTable* table = FrameTable::sharedFrameTable();
    const ImageEntry* entry = table != nullptr ? table->findImage(record.packName, record.imageName) : nullptr;
    if (entry == nullptr || entry->frames.empty()) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "object", "no picture %s_%s", record.packName.c_str(), record.imageName.c_str());
        return nullptr;
    }
    const FrameUV& frame = entry->frames.front();
    const float sheetWidth = static_cast<float>(entry->sheetWidth);
    const float sheetHeight = static_cast<float>(entry->sheetHeight);
    // UV v is measured up from the sheet's bottom, so the pixel origin is (1 - top) times the
    // height: top 0.75 and bottom 0.5 on a 512-pixel sheet give y 128 and height 128.
    const engine2d::CCRect rect(frame.left() * sheetWidth, (1.0f - frame.top()) * sheetHeight,
                                (frame.right() - frame.left()) * sheetWidth,
                                (frame.top() - frame.bottom()) * sheetHeight);

    const std::string path = objectTexturePath(entry->textureFile, variant);
    // Textures loaded by create use the UI sheet format; the default is set back to RGBA8888 right
    // after, so later loads get that format.
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(LayoutConstants::uiSheetFormat);
    engine2d::CCSprite* sprite = engine2d::CCSprite::create(path.c_str(), rect);
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(engine2d::kCCTexture2DPixelFormat_RGBA8888);
    if (sprite != nullptr) {
        width = rect.size.width;
        height = rect.size.height;
    }
    return sprite;
}

}  // namespace Brivel
