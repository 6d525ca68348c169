#pragma once

// Shared by the UI file tests: a picture stage whose resource archive also holds the UI files
// under "ui/" with what they name there (copies of the standard pictures, a sheet "sheet.plist" with
// the frames "sheet-red", "sheet-green" and "ui/merged", and a bitmap font), the hand-written
// UI files of tests/fixtures/ui, and helpers that say which picture a node shows.

#include "engine/extension/gui/CCSReader.h"
#include "engine/extension/gui/UIActionManager.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "tests/engine/extension/gui/WidgetPictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace widgettest {

// A hand-written UI file of tests/fixtures/ui.
inline std::string fixtureText(const std::string& name) {
    std::ifstream file(std::string(BRIVEL_TEST_FIXTURE_DIR) + "/ui/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A 16 x 8 picture: red on the left half, green on the right.
inline platformtest::Bytes redGreenSheet() {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool red = x < 8;
            pixels.insert(pixels.end(), {static_cast<unsigned char>(red ? 255 : 0),
                                         static_cast<unsigned char>(red ? 0 : 255), 0, 255});
        }
    }
    return sheettest::encodePng(16, 8, pixels);
}

inline std::string sheetFrameRecord(const std::string& name, const std::string& rect, const std::string& size) {
    using namespace sheettest;
    return dict(name, text("frame", rect) + text("offset", "{0,0}") + text("sourceSize", size));
}

class UIFileStage : public PictureStage {
protected:
    UIFileStage() {
        using namespace sheettest;
        for (const PictureFile& picture : standardPictures()) {
            extraEntries.push_back(
                {std::string("ui/") + picture.name, pngBytes(picture.width, picture.height, picture.rgba)});
        }
        extraEntries.push_back({"ui/frames.png", redGreenSheet()});
        extraEntries.push_back(
            {"ui/sheet.plist", plist(dict("metadata", integer("format", 1) + text("textureFileName", "frames.png")) +
                                     dict("frames", sheetFrameRecord("sheet-red", "{{0,0},{8,8}}", "{8,8}") +
                                                        sheetFrameRecord("sheet-green", "{{8,0},{8,8}}", "{8,8}") +
                                                        sheetFrameRecord("ui/merged", "{{8,0},{4,4}}", "{4,4}")))});
        // One 8 x 8 glyph for "A" on the white picture.
        extraEntries.push_back(
            {"ui/font.fnt", platformtest::toBytes("common lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1\n"
                                                  "page id=0 file=\"white.png\"\n"
                                                  "char id=65 x=0 y=0 width=8 height=8 xoffset=0 "
                                                  "yoffset=0 xadvance=8\n")});
        for (const char* name : {"current.json", "older.json"}) {
            extraEntries.push_back({std::string("ui/") + name, platformtest::toBytes(fixtureText(name))});
        }
    }

    void TearDown() override {
        // The trees go with the scene first, so their tracks see them leave.
        PictureStage::TearDown();
        engine2d::extension::UIActionManager::purgeSharedManager();
        engine2d::extension::UIHelper::purgeSharedHelper();
    }

    // Reads a UI file and puts its tree under the layer's root; null when nothing was built.
    engine2d::extension::UIWidget* load(const char* fileName) {
        engine2d::extension::UIWidget* root =
            engine2d::extension::UIHelper::sharedHelper()->createWidgetFromJsonFile(fileName);
        if (root) layer->addWidget(root);
        return root;
    }

    engine2d::extension::UIWidget* find(engine2d::extension::UIWidget* root, const char* name) {
        engine2d::extension::UIWidget* widget = engine2d::extension::UIHelper::findWidgetByName(root, name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

// Whether a plain sprite shows the whole picture file (by its key in the texture cache).
inline bool showsFile(engine2d::CCNode* node, const char* file) {
    auto* sprite = dynamic_cast<engine2d::CCSprite*>(node);
    engine2d::CCTexture2D* texture = engine2d::CCTextureCache::sharedTextureCache()->getTextureForKey(file);
    return sprite && texture && sprite->getTexture() == texture;
}

// Whether a plain sprite shows the sprite frame.
inline bool showsFrame(engine2d::CCNode* node, const char* frameName) {
    auto* sprite = dynamic_cast<engine2d::CCSprite*>(node);
    engine2d::CCSpriteFrame* frame =
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frameName);
    return sprite && frame && sprite->isFrameDisplayed(frame);
}

// Whether a node shows nothing: a sprite without a texture, or a nine-slice sprite without an image.
inline bool showsNothing(engine2d::CCNode* node) {
    if (auto* sprite = dynamic_cast<engine2d::CCSprite*>(node)) return sprite->getTexture() == nullptr;
    if (auto* nineSlice = dynamic_cast<engine2d::extension::CCScale9Sprite*>(node)) {
        return nineSlice->getOriginalSize().equals(engine2d::CCSizeZero);
    }
    return false;
}

}  // namespace widgettest
