/*
 * Checks how the UI file reader turns JSON files into widget trees: version texts into numbers,
 * the format each number selects, root sizing from the design size, and sibling order, tags and
 * positions. The fixture's constructor adds the in-memory files of kWrittenFiles and one small
 * button file per version to extraEntries, beside the hand-written fixtures. Each test loads
 * through the stage fixture or the shared helper and checks the resulting tree, the shared
 * reader's state, the helper's design size and the captured logLines. Unreadable, damaged and
 * missing input is covered too: each such file must give null or a partial tree, together with the
 * expected log line.
 */
#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/extension/gui/CCSReader.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/extension/gui/UIContainerWidget.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "tests/engine/extension/gui/UIFileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;

namespace {

// UI files written in the tests, beside the fixtures.
const std::vector<std::pair<std::string, std::string>> kWrittenFiles{
    {"ui/empty.json", ""},
    {"ui/truncated.json", R"({"version": "1.0.0.0", "widgetTree": {"classname": "Panel", "options": {"wid)"},
    {"ui/not-json.json", "<widgetTree/>"},
    {"ui/array.json", R"([{"classname": "Panel"}])"},
    {"ui/no-tree.json", R"({"designWidth": 100, "designHeight": 50})"},
    {"ui/tree-is-a-number.json", R"({"designWidth": 100, "designHeight": 50, "widgetTree": 5})"},
    {"ui/unknown-root.json",
     R"({"designWidth": 100, "designHeight": 50,
         "widgetTree": {"classname": "panel", "children": [{"classname": "Panel"}]}})"},
    {"ui/list-root.json",
     R"({"designWidth": 100, "designHeight": 50,
         "widgetTree": {"classname": "ListView",
                        "children": [{"classname": "Panel", "children": [{"classname": "Button"}]}]}})"},
    {"ui/sized-root.json",
     R"({"designWidth": 100, "designHeight": 50,
         "widgetTree": {"classname": "Panel", "options": {"width": 30, "height": 20}}})"},
    {"ui/image-root.json", R"({"designWidth": 100, "designHeight": 50, "widgetTree": {"classname": "ImageView"}})"},
    {"ui/scroll-root.json", R"({"designWidth": 100, "designHeight": 50, "widgetTree": {"classname": "ScrollView"}})"},
    {"ui/no-design-width.json", R"({"designWidth": 0, "designHeight": 50, "widgetTree": {"classname": "Panel"}})"},
    {"ui/bad-design-size.json",
     R"({"designWidth": "wide", "designHeight": -50, "widgetTree": {"classname": "Panel"}})"},
    {"ui/missing-pictures.json",
     R"({"version": "1.0.0.0", "designWidth": 100, "designHeight": 50,
         "textures": ["no-such-sheet.plist", 7, null],
         "widgetTree": {"classname": "Panel",
           "children": [
             {"classname": "ImageView", "options": {"name": "file",
               "fileNameData": {"resourceType": 0, "path": "no-such.png"}}},
             {"classname": "Button", "options": {"name": "frame",
               "normalData": {"resourceType": 1, "path": "no-such-frame"}}}]}})"},
    // A blue panel of 48 x 40 at the origin, a red picture centred at (16, 16) in front of a
    // button showing a green frame centred at (28, 24), and a hidden white picture.
    {"ui/screen.json",
     R"({"version": "1.0.0.0", "designWidth": 480, "designHeight": 320, "textures": ["sheet.plist"],
         "widgetTree": {"classname": "Panel",
           "options": {"width": 48, "height": 40, "colorType": 1, "bgColorB": 255, "bgColorOpacity": 255},
           "children": [
             {"classname": "ImageView", "options": {"x": 16, "y": 16, "ZOrder": 1,
               "fileNameData": {"resourceType": 0, "path": "red.png"}}},
             {"classname": "Button", "options": {"x": 28, "y": 24,
               "normalData": {"resourceType": 1, "path": "sheet-green"}}},
             {"classname": "ImageView", "options": {"x": 40, "y": 8, "visible": false,
               "fileNameData": {"resourceType": 0, "path": "white.png"}}}]}})"},
    {"ui/damaged-children.json",
     R"({"designWidth": 100, "designHeight": 50,
         "widgetTree": {"classname": "Panel", "options": "not options",
           "children": [5, "Button", null, [], {"options": {"name": "no class"}},
                        {"classname": "ListView", "children": [{"classname": "Label", "options": {"name": "lost"}}]},
                        {"classname": "Label", "options": {"name": "kept", "tag": "seven", "x": true,
                                                           "ZOrder": 2.9, "visible": 1, "colorR": -1}}]}})"},
};

// Files of several versions, each with the same button, and whether each is of the older format.
const std::vector<std::pair<std::string, bool>> kVersionFiles{
    {"ui/version-0249.json", true}, {"ui/version-0250.json", false},  {"ui/version-short.json", true},
    {"ui/version-none.json", true}, {"ui/version-number.json", true}, {"ui/version-1100.json", false},
};

std::string versionFile(const std::string& versionMember) {
    return "{" + versionMember + R"("designWidth": 100, "designHeight": 50,
        "widgetTree": {"classname": "Button", "options": {"normal": "red.png",
                       "normalData": {"resourceType": 0, "path": "green.png"}}}})";
}

class UIFileReaderTest : public UIFileStage {
protected:
    // Registers every file written in this test so load() can read it by name; the version files
    // are built from versionFile with the texts below.
    UIFileReaderTest() {
        for (const auto& [name, text] : kWrittenFiles) extraEntries.push_back({name, testsupport::toBytes(text)});
        // Each text pairs by index with kVersionFiles, so both lists must keep the same order. The
        // empty text leaves out the version member, and 1000 gives it as a number instead of a
        // string.
        const char* versions[] = {R"("version": "0.2.4.9",)", R"("version": "0.2.5.0",)", R"("version": "1.0.0",)", "",
                                  R"("version": 1000,)",      R"("version": "1.1.0.0",)"};
        for (std::size_t i = 0; i < kVersionFiles.size(); ++i) {
            extraEntries.push_back({kVersionFiles[i].first, testsupport::toBytes(versionFile(versions[i]))});
        }
    }

    // Collects the direct children's names in child order, which is the sibling order the reader
    // produced. Every child is assumed to be a UIWidget.
    std::vector<std::string> childNames(UIWidget* parent) {
        std::vector<std::string> names;
        for (CCObject* child : *parent->getChildren()) names.emplace_back(static_cast<UIWidget*>(child)->getName());
        return names;
    }
};

}  // namespace

TEST(CCSReaderVersion, VersionTextsBecomeNumbers) {
    const std::vector<std::pair<const char*, int>> cases{
        {"0.2.4.9", 249},   {"0.2.5.0", 250},
        {"1.0.0.0", 1000},  {"1.2.3.4", 1234},
        {"1.0.0", 0},       {"", 0},
        {nullptr, 0},       {"1.2.3.4.5", 1234},
        {"1.x2.3.4", 1034}, {"10.0.0.0", 10000},
        {"a.b.c.d.e", 0},   {"1.2.3", 0},
        {"1.2.3.4x", 1234}, {"12345678901234.0.0.0", 1000000000},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(CCSReader::versionToInteger(text), number) << (text ? text : "null");
    }
}

// The current-format fixture is read in full: format flag, file directory, root size, sibling
// order, and each widget's class, tag, position and z order.
TEST_F(UIFileReaderTest, AFileBuildsItsWholeTree) {
    UIWidget* root = load("ui/current.json");
    ASSERT_NE(root, nullptr);
    CCSReader* reader = CCSReader::sharedReader();
    EXPECT_FALSE(reader->isOlderFormat());
    // The directory is the file path up to and including its last slash.
    EXPECT_EQ(reader->getFileDirectory(), "ui/");

    // A root without a size takes the design size.
    EXPECT_EQ(root->getWidgetClass(), kUIWidgetClassPanel);
    // The root has no size of its own, so content size, file design size and the helper's design
    // width and height all become 480 by 320.
    EXPECT_STREQ(root->getName(), "root");
    EXPECT_TRUE(root->getContentSize().equals(CCSize(480, 320)));
    EXPECT_TRUE(root->getFileDesignSize().equals(CCSize(480, 320)));
    EXPECT_FLOAT_EQ(UIHelper::sharedHelper()->getFileDesignWidth(), 480);
    EXPECT_FLOAT_EQ(UIHelper::sharedHelper()->getFileDesignHeight(), 320);

    // Unknown classes and list views yield nothing; siblings are kept in z order, equal ones in
    // file order.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"checkBox", "slider", "image", "loadingBar", "label", "atlas",
                                                          "bmFont", "textArea", "textField", "scroll", "drag", "pages",
                                                          "panel", "textButton", "button"}));
    // The list view and its button yield no widget, and neither does the record of an unknown
    // class.
    EXPECT_EQ(UIHelper::findWidgetByName(root, "list"), nullptr);
    EXPECT_EQ(UIHelper::findWidgetByName(root, "listButton"), nullptr);
    EXPECT_EQ(UIHelper::findWidgetByName(root, "unknown"), nullptr);

    struct Expected {
        const char* name;
        int widgetClass;
        int tag;
        CCPoint position;
        int zOrder;
    };
    // Button and textButton have z orders 2 and 1 and so come last in the child order above; every
    // other root child has 0 and keeps file order.
    const Expected expected[] = {
        {"button", kUIWidgetClassButton, 10, CCPoint(40, 40), 2},
        {"textButton", kUIWidgetClassTextButton, 11, CCPoint(100, 40), 1},
        {"checkBox", kUIWidgetClassCheckBox, 12, CCPoint(140, 40), 0},
        {"slider", kUIWidgetClassSlider, 13, CCPoint(240, 40), 0},
        {"image", kUIWidgetClassImageView, 14, CCPoint(300, 40), 0},
        {"loadingBar", kUIWidgetClassLoadingBar, 15, CCPoint(360, 40), 0},
        {"label", kUIWidgetClassLabel, 16, CCPoint(40, 200), 0},
        {"atlas", kUIWidgetClassLabelAtlas, 17, CCPoint(100, 200), 0},
        {"bmFont", kUIWidgetClassLabelBMFont, 18, CCPoint(160, 200), 0},
        {"textArea", kUIWidgetClassTextArea, 19, CCPoint(220, 200), 0},
        {"textField", kUIWidgetClassTextField, 20, CCPoint(340, 200), 0},
        {"scroll", kUIWidgetClassScrollView, 21, CCPoint(0, 100), 0},
        {"scrollItem", kUIWidgetClassImageView, 22, CCPoint(50, 280), 0},
        {"drag", kUIWidgetClassPanel, 23, CCPoint(120, 100), 0},
        {"pages", kUIWidgetClassPageView, 24, CCPoint(240, 100), 0},
        {"panel", kUIWidgetClassPanel, 25, CCPoint(360, 100), 0},
    };
    for (const Expected& widget : expected) {
        SCOPED_TRACE(widget.name);
        UIWidget* found = find(root, widget.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getWidgetClass(), widget.widgetClass);
        EXPECT_EQ(found->getWidgetTag(), widget.tag);
        // Tags are unique in the file, so a search by tag finds the same widget as the search by
        // name.
        EXPECT_EQ(UIHelper::findWidgetByTag(root, widget.tag), found);
        EXPECT_TRUE(found->getPosition().equals(widget.position));
        EXPECT_EQ(found->getWidgetZOrder(), widget.zOrder);
        // The z order is passed to the widget's renderer too, and each widget is attached to the
        // test's layer.
        EXPECT_EQ(found->getRenderer()->getZOrder(), widget.zOrder);
        EXPECT_EQ(found->getUILayer(), layer);
    }

    // The scroll view's child went into its inner container.
    auto* scroll = static_cast<UIScrollView*>(find(root, "scroll"));
    // A scroll view's children are added to its inner container, not to the scroll view itself.
    EXPECT_EQ(find(root, "scrollItem")->getWidgetParent(), scroll->getInnerContainer());

    // A nested panel: a widget without a name is "default"; z order sorts its children.
    UIWidget* panel = find(root, "panel");
    EXPECT_EQ(childNames(panel), (std::vector<std::string>{"default", "default-named-later"}));
    // The nested widget with tag 27 has z order −1, which puts it ahead of its sibling.
    EXPECT_EQ(UIHelper::findWidgetByTag(root, 27)->getWidgetZOrder(), -1);
}

TEST_F(UIFileReaderTest, SharedOptionsTakeTheirDefaultsWhenAbsent) {
    UIWidget* root = load("ui/current.json");
    ASSERT_NE(root, nullptr);

    // "button" sets a red channel, opacity, an anchor x and a flip; the rest are defaults.
    auto* button = static_cast<UIButton*>(find(root, "button"));
    // The button's options set an action tag of 100 and touch on; its colour reaches the normal
    // picture with red 200 while green stays 255.
    EXPECT_EQ(button->getActionTag(), 100);
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getNormalRenderer()->getColor().r, 200);  // a button colours its pictures
    EXPECT_EQ(button->getNormalRenderer()->getColor().g, 255);
    EXPECT_EQ(button->getOpacity(), 128);
    // Only the anchor x was given, so the anchor keeps its default y of 0.5.
    EXPECT_TRUE(button->getAnchorPoint().equals(CCPoint(0, 0.5f)));
    EXPECT_FALSE(button->isFlipX());  // a nine-slice button does not flip
    EXPECT_FALSE(button->isFlipY());
    EXPECT_TRUE(button->isVisible());

    UIWidget* slider = find(root, "slider");
    // The slider's record sets none of these options, so each shows its default: action tag 0,
    // touch off, white colour, opacity 255, a centred anchor, scale 1 and rotation 0.
    EXPECT_EQ(slider->getActionTag(), 0);
    EXPECT_FALSE(slider->isTouchEnabled());
    EXPECT_EQ(slider->getColor().r, 255);
    EXPECT_EQ(slider->getOpacity(), 255);
    EXPECT_TRUE(slider->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_FLOAT_EQ(slider->getScaleX(), 1);
    EXPECT_FLOAT_EQ(slider->getRotation(), 0);

    // Scale, rotation and visibility apply only when given.
    UIWidget* image = find(root, "image");
    // The image record gives scale x 2, scale y 0.5, rotation 90 and visible false.
    EXPECT_FLOAT_EQ(image->getScaleX(), 2);
    EXPECT_FLOAT_EQ(image->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(image->getRotation(), 90);
    EXPECT_FALSE(image->isVisible());
}

TEST_F(UIFileReaderTest, TheOlderFormatNamesFilesInTheFilesDirectory) {
    UIWidget* root = load("ui/older.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(CCSReader::sharedReader()->isOlderFormat());
    // A root with a size keeps it; both formats record the design size.
    EXPECT_TRUE(root->getContentSize().equals(CCSize(200, 100)));
    // The root's own 200 by 200 is not kept: content size 200 by 100 from the record, while the
    // file's 240 by 160 design size is recorded separately.
    EXPECT_TRUE(root->getFileDesignSize().equals(CCSize(240, 160)));
    // Older-format picture names are joined to the file's directory: white.png becomes
    // ui/white.png.
    EXPECT_TRUE(showsFile(static_cast<UIPanel*>(root)->getBackGroundImage(), "ui/white.png"));
    auto* button = static_cast<UIButton*>(find(root, "fileButton"));
    EXPECT_TRUE(showsFile(button->getNormalRenderer(), "ui/red.png"));
    EXPECT_TRUE(showsFile(button->getPressedRenderer(), "ui/green.png"));
    EXPECT_TRUE(showsFile(button->getDisabledRenderer(), "ui/blue.png"));
}

TEST_F(UIFileReaderTest, FileVersionsChooseTheFormat) {
    // The same button in each file: only its format's key loads a picture.
    for (const auto& [file, older] : kVersionFiles) {
        SCOPED_TRACE(file);
        UIWidget* root = load(file.c_str());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(CCSReader::sharedReader()->isOlderFormat(), older);
        auto* button = static_cast<UIButton*>(root);
        // The older format reads "normal" (red.png), the current format reads "normalData"
        // (green.png); the other key loads nothing.
        EXPECT_TRUE(showsFile(button->getNormalRenderer(), older ? "ui/red.png" : "ui/green.png"));
    }
}

TEST_F(UIFileReaderTest, ARootWithoutSizeGetsTheDesignSizeOnlyWhenItIsAContainer) {
    const std::vector<std::pair<const char*, CCSize>> cases{
        {"ui/sized-root.json", CCSize(30, 20)},
        {"ui/scroll-root.json", CCSize(100, 50)},
        {"ui/image-root.json", CCSizeZero},  // no container: it keeps its (empty) picture's size
    };
    for (const auto& [file, size] : cases) {
        SCOPED_TRACE(file);
        UIWidget* root = load(file);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->getContentSize().equals(size));
        // Every root records the file's 100 by 50 design size, whatever its content size.
        EXPECT_TRUE(root->getFileDesignSize().equals(CCSize(100, 50)));
    }
}

TEST_F(UIFileReaderTest, AnInvalidDesignSizeTakesTheWindowSizeAndReadingGoesOn) {
    UIWidget* root = load("ui/no-design-width.json");
    ASSERT_NE(root, nullptr);
    // A zero design width gives exactly one log line, yet a root is still built.
    EXPECT_EQ(logLines, std::vector<std::string>{"ui: Read design size error!"});
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    EXPECT_FLOAT_EQ(UIHelper::sharedHelper()->getFileDesignWidth(), window.width);
    EXPECT_FLOAT_EQ(UIHelper::sharedHelper()->getFileDesignHeight(), window.height);
    // The root is sized with the values as read.
    EXPECT_TRUE(root->getContentSize().equals(CCSize(0, 50)));
    EXPECT_TRUE(root->getFileDesignSize().equals(CCSize(0, 50)));

    logLines.clear();
    root = load("ui/bad-design-size.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(logLines, std::vector<std::string>{"ui: Read design size error!"});
    // A string width and a negative height give the same single log line and a zero-sized root.
    EXPECT_TRUE(root->getContentSize().equals(CCSizeZero));
}

TEST_F(UIFileReaderTest, UnreadableFilesGiveNullAndOneLogLine) {
    const std::vector<std::pair<const char*, std::string>> cases{
        {"ui/no-such-file.json", "ui: read json file[ui/no-such-file.json] error!"},
        {"ui/empty.json", "ui: read json file[ui/empty.json] error!"},
        {"", "ui: read json file[] error!"},
        {nullptr, "ui: read json file[] error!"},
        {"ui/truncated.json", "ui: cannot parse UI file 'ui/truncated.json'"},
        {"ui/not-json.json", "ui: cannot parse UI file 'ui/not-json.json'"},
    };
    // A known design width before the failed reads lets the check after the loop show that none of
    // them changed it.
    UIHelper::sharedHelper()->setFileDesignWidth(12);
    for (const auto& [file, line] : cases) {
        SCOPED_TRACE(file ? file : "null");
        logLines.clear();
        // Missing, empty, unnamed, null, cut-off and non-JSON input all give null through the
        // helper directly.
        EXPECT_EQ(UIHelper::sharedHelper()->createWidgetFromJsonFile(file), nullptr);
        ASSERT_EQ(logLines.size(), 1u);
        // The expected text must start the one log line; the reader may add more after it.
        EXPECT_EQ(logLines[0].rfind(line, 0), 0u) << logLines[0];
        // A failed read leaves the reader in the current format.
        EXPECT_FALSE(CCSReader::sharedReader()->isOlderFormat());
    }
    EXPECT_FLOAT_EQ(UIHelper::sharedHelper()->getFileDesignWidth(), 12);  // nothing else changed
    // No actions are registered under the file's name.
    EXPECT_EQ(UIActionManager::sharedManager()->getActions("empty.json"), nullptr);
}

TEST_F(UIFileReaderTest, FilesWithoutAWidgetAtTheRootGiveNull) {
    for (const char* file : {"ui/array.json", "ui/no-tree.json", "ui/tree-is-a-number.json", "ui/unknown-root.json",
                             "ui/list-root.json"}) {
        SCOPED_TRACE(file);
        // A top-level array, no widget tree, a tree that is a number, the lower-case class "panel"
        // and a list view at the root each give null.
        EXPECT_EQ(UIHelper::sharedHelper()->createWidgetFromJsonFile(file), nullptr);
    }
    // The sanitizer build checks that the children of the list view were never left behind.
}

TEST_F(UIFileReaderTest, DamagedRecordsLoadWhatTheyCan) {
    UIWidget* root = load("ui/damaged-children.json");
    ASSERT_NE(root, nullptr);
    // The root's options are a string, so it takes the default name.
    EXPECT_STREQ(root->getName(), "default");
    // Of the seven children only the labelled record survives: the number, string, null, array,
    // the record without a class and the list view with its label are all dropped.
    EXPECT_EQ(childNames(root), std::vector<std::string>{"kept"});
    // The lookup runs only when exactly one child exists, so an extra child fails the assertion
    // below.
    UIWidget* kept = root->getChildren()->count() == 1 ? find(root, "kept") : nullptr;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getWidgetTag(), 0);                      // a string is no number
    EXPECT_TRUE(kept->getPosition().equals(CCPoint(1, 0)));  // true counts as 1
    EXPECT_EQ(kept->getWidgetZOrder(), 2);                   // truncated toward zero
    EXPECT_FALSE(kept->isVisible());                         // 1 is no boolean: false
    EXPECT_EQ(kept->getColor().r, 255);                      // -1 keeps its low byte
}

TEST_F(UIFileReaderTest, MissingPicturesAndSheetsLeaveEmptyPictures) {
    UIWidget* root = load("ui/missing-pictures.json");
    ASSERT_NE(root, nullptr);
    // An absent picture file and an absent frame leave empty pictures in place of widgets that
    // fail to load.
    EXPECT_TRUE(showsNothing(static_cast<UIImageView*>(find(root, "file"))->getImageRenderer()));
    EXPECT_TRUE(showsNothing(static_cast<UIButton*>(find(root, "frame"))->getNormalRenderer()));
    // The missing sheet, the entries 7 and null, and the missing pictures log at least one line.
    EXPECT_FALSE(logLines.empty());
    frame();  // and they draw
}

TEST_F(UIFileReaderTest, EachSpriteSheetIsLoadedOnceForAllFiles) {
    UIWidget* root = load("ui/current.json");
    ASSERT_NE(root, nullptr);
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    ASSERT_NE(frames->getSpriteFrameByName("sheet-red"), nullptr);
    // Removing a frame that the first load added makes a second reading of the sheet visible.
    frames->removeSpriteFrameByName("sheet-red");
    // Both files name the sheet; the helper does not read it again.
    ASSERT_NE(load("ui/older.json"), nullptr);
    // The frame is still absent after older.json, which names the same sheet, so the sheet was not
    // read again.
    EXPECT_EQ(frames->getSpriteFrameByName("sheet-red"), nullptr);
}

TEST_F(UIFileReaderTest, PurgingTheHelperEndsTheReader) {
    CCSReader* reader = CCSReader::sharedReader();
    // Each call gives the same shared reader until the helper is purged.
    EXPECT_EQ(CCSReader::sharedReader(), reader);
    ASSERT_NE(load("ui/older.json"), nullptr);
    EXPECT_TRUE(reader->isOlderFormat());
    UIHelper::purgeSharedHelper();
    // After the purge, the shared reader starts again in the current format with no directory.
    EXPECT_FALSE(CCSReader::sharedReader()->isOlderFormat());
    EXPECT_EQ(CCSReader::sharedReader()->getFileDirectory(), "");
}

TEST_F(UIFileReaderTest, ALoadedScreenDrawsItsWidgets) {
    UIWidget* root = load("ui/screen.json");
    ASSERT_NE(root, nullptr);
    frame();
    // red.png is 16 by 16 and centred at (16, 16), so it covers x and y 8 to 24; (9, 9) and (23,
    // 23) lie inside it.
    EXPECT_TRUE(pixelIs(16, 16, kRedPixel));
    EXPECT_TRUE(pixelIs(9, 9, kRedPixel));
    EXPECT_TRUE(pixelIs(23, 23, kRedPixel));    // in front of the button's picture
    // The 8 by 8 green frame centred at (28, 24) covers x 24 to 32 and y 20 to 28, which holds
    // (26, 26) and (31, 27).
    EXPECT_TRUE(pixelIs(26, 26, kGreenPixel));  // the 8 x 8 frame centred at (28, 24)
    EXPECT_TRUE(pixelIs(31, 27, kGreenPixel));
    EXPECT_TRUE(pixelIs(40, 8, kBluePixel));  // the hidden picture shows the panel
    EXPECT_TRUE(pixelIs(46, 38, kBluePixel));
    // The panel is 48 by 40, so x 50 and y 42 fall outside it onto the black background.
    EXPECT_TRUE(pixelIs(50, 20, kBlackPixel));  // beyond the panel
    EXPECT_TRUE(pixelIs(20, 42, kBlackPixel));
}
