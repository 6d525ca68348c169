#include "game/foundation/UISheetGroups.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "game/foundation/LayoutConstants.h"

#include <string>
#include <utility>

namespace Brivel {

UISheetGroups::UISheetGroups(SheetLoader loader) : loader_(std::move(loader)) {}

UISheetGroups& UISheetGroups::shared() {
    static UISheetGroups groups;
    return groups;
}

// A sheet that fails says so in one line: the engine's reader that failed (file, texture or
// frame cache) logs what and why; the group speaks only where no reader does.
void UISheetGroups::loadSheet(const char* sheet, engine2d::CCTexturePixelFormat format) {
    (void)format;  // already the default alpha format, which the texture cache applies
    const std::string plist = std::string(sheet) + ".plist";
    const std::string png = std::string(sheet) + ".png";
    engine2d::CCDictionary* sheetData = engine2d::CCDictionary::newWithContentsOfFile(
        engine2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(plist.c_str()).c_str());
    if (!sheetData) return;
    const auto* frames = dynamic_cast<engine2d::CCDictionary*>(sheetData->objectForKey("frames"));
    if (!frames || frames->count() == 0) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "ui sheets", "'%s' lists no sprite frames", plist.c_str());
    } else if (engine2d::CCTexture2D* texture = engine2d::CCTextureCache::sharedTextureCache()->addImage(png.c_str())) {
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromDictionary(sheetData, texture);
    }
    sheetData->release();
}

void UISheetGroups::load(const char* sheet, engine2d::CCTexturePixelFormat format) {
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(format);
    loader_(sheet, format);
}

bool UISheetGroups::claim(int group) {
    bool& loaded = loaded_[static_cast<std::size_t>(group - 1)];
    if (loaded) return false;
    loaded = true;
    return true;
}

void UISheetGroups::loadGroup1() {
    if (!claim(1)) return;
    load("UI/M_1", LayoutConstants::uiSheetFormat);
    load("UI/cn/localized32", LayoutConstants::defaultTextureFormat);
    load("UI/M32_1", LayoutConstants::defaultTextureFormat);
}

void UISheetGroups::loadGroup2() {
    if (!claim(2)) return;
    load("UI/M_2", LayoutConstants::uiSheetFormat);
    load("UI/M32_2", LayoutConstants::defaultTextureFormat);
}

void UISheetGroups::loadGroup3() {
    loadGroup2();
    if (!claim(3)) return;
    load("UI/M32_3", LayoutConstants::defaultTextureFormat);
}

void UISheetGroups::loadGroup4() {
    loadGroup3();
    if (!claim(4)) return;
    load("UI/M_4", LayoutConstants::uiSheetFormat);
    load("UI/M_4_1", LayoutConstants::uiSheetFormat);
    load("UI/M32_4", LayoutConstants::defaultTextureFormat);
    load("UI/M32_4_4", LayoutConstants::defaultTextureFormat);
}

void loadUISheetsGroup1() { UISheetGroups::shared().loadGroup1(); }
void loadUISheetsGroup2() { UISheetGroups::shared().loadGroup2(); }
void loadUISheetsGroup3() { UISheetGroups::shared().loadGroup3(); }
void loadUISheetsGroup4() { UISheetGroups::shared().loadGroup4(); }

}  // namespace Brivel
