/*
 * Loads four numbered groups of UI sprite sheets into the engine's caches, each group at most
 * once, as marked by claim. Loading group 3 first loads group 2, and loading group 4 loads group 3
 * and so group 2; group 1 stands alone. After its own sheets, group 2 starts reading group 3's
 * textures in the background and group 3 does the same for group 4, unless that group is already
 * claimed. The second constructor takes the two loader callables, and the free functions forward
 * to the shared instance.
 */
#include "game/foundation/UISheetGroups.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "game/foundation/LayoutConstants.h"

#include <string>
#include <utility>
#include <vector>

namespace Brivel {

// The default instance uses the engine loaders below.
UISheetGroups::UISheetGroups() : UISheetGroups(loadSheet, readSheetAhead) {}

UISheetGroups::UISheetGroups(SheetLoader loader, SheetLoader readAhead)
    : loader_(std::move(loader)), readAhead_(std::move(readAhead)) {}

UISheetGroups& UISheetGroups::shared() {
    static UISheetGroups groups;
    return groups;
}

// A sheet that fails says so in one line: the engine's reader that failed (file, texture or
// frame cache) logs what and why; the group speaks only where no reader does.
void UISheetGroups::loadSheet(const char* sheet, engine2d::CCTexturePixelFormat format) {
    (void)format;  // already the default alpha format, which the texture cache applies
    // The frame list and the texture share the sheet's name and differ only in the extension.
    const std::string plist = std::string(sheet) + ".plist";
    const std::string png = std::string(sheet) + ".png";
    engine2d::CCDictionary* sheetData = engine2d::CCDictionary::newWithContentsOfFile(
        engine2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(plist.c_str()).c_str());
    // When the file cannot be read there is nothing to release, and no further message is logged
    // here.
    if (!sheetData) return;
    // dynamic_cast answers null when "frames" is missing or is not a dictionary, so the warning
    // covers that case too.
    const auto* frames = dynamic_cast<engine2d::CCDictionary*>(sheetData->objectForKey("frames"));
    if (!frames || frames->count() == 0) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "ui sheets", "'%s' lists no sprite frames", plist.c_str());
    } else if (engine2d::CCTexture2D* texture = engine2d::CCTextureCache::sharedTextureCache()->addImage(png.c_str())) {
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromDictionary(sheetData, texture);
    }
    // Released on every path past the null check.
    sheetData->release();
}

void UISheetGroups::readSheetAhead(const char* sheet, engine2d::CCTexturePixelFormat format) {
    // The cache makes the texture in the default format of this moment.
    const engine2d::CCTexturePixelFormat previous = engine2d::CCTexture2D::getDefaultAlphaPixelFormat();
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(format);
    engine2d::CCTextureCache::sharedTextureCache()->addImageAsync((std::string(sheet) + ".png").c_str());
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(previous);
}

std::vector<UISheetGroups::Sheet> UISheetGroups::sheetsOf(int group) {
    const engine2d::CCTexturePixelFormat ui = LayoutConstants::uiSheetFormat;
    const engine2d::CCTexturePixelFormat full = LayoutConstants::defaultTextureFormat;
    switch (group) {
    case 1:
        return {{"UI/M_1", ui}, {"UI/cn/localized32", full}, {"UI/M32_1", full}};
    case 2:
        return {{"UI/M_2", ui}, {"UI/M32_2", full}};
    case 3:
        return {{"UI/M32_3", full}};
    // Any other number, not only 4, gives group 4's sheets.
    default:
        return {{"UI/M_4", ui}, {"UI/M_4_1", ui}, {"UI/M32_4", full}, {"UI/M32_4_4", full}};
    }
}

void UISheetGroups::loadOwnSheets(int group) {
    for (const Sheet& sheet : sheetsOf(group)) load(sheet.name, sheet.format);
}

void UISheetGroups::readAhead(int group) {
    // Nothing is read ahead without a read-ahead loader or for a group already claimed. group must
    // be 1 to 4 to index the flags.
    if (!readAhead_ || loaded_[static_cast<std::size_t>(group - 1)]) return;
    for (const Sheet& sheet : sheetsOf(group)) readAhead_(sheet.name, sheet.format);
}

void UISheetGroups::load(const char* sheet, engine2d::CCTexturePixelFormat format) {
    // The default format is set before each loader and left in place afterwards, so the last
    // sheet's format stays the default.
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(format);
    loader_(sheet, format);
}

bool UISheetGroups::claim(int group) {
    bool& loaded = loaded_[static_cast<std::size_t>(group - 1)];
    if (loaded) return false;
    // Marked before loading, so a repeated or nested call for the same group returns at once.
    loaded = true;
    return true;
}

void UISheetGroups::loadGroup1() {
    if (!claim(1)) return;
    loadOwnSheets(1);
}

void UISheetGroups::loadGroup2() {
    if (!claim(2)) return;
    loadOwnSheets(2);
    readAhead(3);
}

void UISheetGroups::loadGroup3() {
    // Group 2 comes first. Its read-ahead of group 3 therefore starts just before this call loads
    // group 3 itself.
    loadGroup2();
    if (!claim(3)) return;
    loadOwnSheets(3);
    readAhead(4);
}

void UISheetGroups::loadGroup4() {
    loadGroup3();
    if (!claim(4)) return;
    loadOwnSheets(4);
}

// Each function works on the single shared instance.
void loadUISheetsGroup1() { UISheetGroups::shared().loadGroup1(); }
void loadUISheetsGroup2() { UISheetGroups::shared().loadGroup2(); }
void loadUISheetsGroup3() { UISheetGroups::shared().loadGroup3(); }
void loadUISheetsGroup4() { UISheetGroups::shared().loadGroup4(); }

}  // namespace Brivel
