// The pack's UI files build the widget trees the screens look up, through the engine's reader;
// its particle lists load and emit through the engine's particle system.
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/extension/gui/UIActionManager.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/content/ContentPackSupport.h"

#include <algorithm>
#include <set>

using namespace contenttest;
using namespace engine2d::extension;
using Brivel::content::EntryKind;
using Brivel::content::InventoryEntry;

namespace {

constexpr int kAnyClass = -1;  // looked up, class never stated: the screen draws its own instead

// One widget a screen finds by name. widgetClass is one of the engine's widget class constants, or
// kAnyClass to skip the class check.
struct LookedUp {
    const char* name;
    int widgetClass;
};

struct ScreenFile {
    const char* file;
    std::vector<LookedUp> widgets;
};

// Each file is built whole, and every listed name must be found in its tree.
const ScreenFile kScreenFiles[] = {
    {"UI/ResultUI.ExportJson",
     {{"UIPanel", kUIWidgetClassPanel},        {"ResultBg", kUIWidgetClassImageView},
      {"WinPanel", kUIWidgetClassImageView},   {"FailPanel", kUIWidgetClassImageView},
      {"AniPanel", kUIWidgetClassPanel},       {"WinCharacter", kUIWidgetClassImageView},
      {"LoseCharacter", kUIWidgetClassImageView}, {"Star1", kUIWidgetClassImageView},
      {"Star2", kUIWidgetClassImageView},      {"Star3", kUIWidgetClassImageView},
      {"WinLoadingBar", kAnyClass},            {"WinProcessBar", kAnyClass}}},
    {"UI/ShopUI.ExportJson",
     {{"frame_shop", kUIWidgetClassImageView},     {"btnOn_buyItem", kUIWidgetClassImageView},
      {"btnOn_buyGold", kUIWidgetClassImageView},  {"btnOn_freeGold", kUIWidgetClassImageView},
      {"scroll_item", kUIWidgetClassScrollView},   {"scroll_gold", kUIWidgetClassScrollView},
      {"scroll_freegold", kUIWidgetClassScrollView}, {"DarkPanel", kUIWidgetClassPanel}}},
    {"UI/PlayerEditUI.ExportJson",
     {{"darkPanel", kUIWidgetClassPanel},           {"frame_playerEdit", kUIWidgetClassImageView},
      {"char_img", kUIWidgetClassImageView},        {"frame_playerInfo", kUIWidgetClassImageView},
      {"scrollView_Skill", kUIWidgetClassScrollView}, {"scrollView_Player", kUIWidgetClassScrollView},
      {"btn_playerInfo", kUIWidgetClassImageView},  {"btn_skillUp", kUIWidgetClassImageView},
      {"btn_playerEdit", kUIWidgetClassImageView}}},
};

// The UI action manager and helper singletons are released before the base teardown.
class ContentLayoutFilesTest : public GLPackTest {
protected:
    void TearDown() override {
        UIActionManager::purgeSharedManager();
        UIHelper::purgeSharedHelper();
        GLPackTest::TearDown();
    }

    // The file's widget tree, built silently; the caller releases it.
    static UIWidget* build(const char* file) {
        // The capture lives only while the tree is built, so a log line from the reader fails the
        // test for that file.
        const testsupport::LogCapture log;
        UIWidget* root = UIHelper::sharedHelper()->createWidgetFromJsonFile(file);
        EXPECT_EQ(log.text(), "") << file;
        return root;
    }

    // Callers check the result against nullptr before using it.
    static UIWidget* find(UIWidget* root, const char* name) { return UIHelper::findWidgetByName(root, name); }
};

}  // namespace

TEST_F(ContentLayoutFilesTest, EveryScreenFileHasEveryLookedUpWidgetOfItsClass) {
    for (const ScreenFile& screen : kScreenFiles) {
        UIWidget* root = build(screen.file);
        ASSERT_NE(root, nullptr) << screen.file;
        for (const LookedUp& wanted : screen.widgets) {
            UIWidget* widget = find(root, wanted.name);
            ASSERT_NE(widget, nullptr) << wanted.name << " in " << screen.file;
            // For kAnyClass only the widget's presence is checked.
            if (wanted.widgetClass != kAnyClass) {
                EXPECT_EQ(widget->getWidgetClass(), wanted.widgetClass) << wanted.name << " in " << screen.file;
            }
        }
        // Made for the phone's design size, which the root fills.
        EXPECT_FLOAT_EQ(root->getContentSize().width, 480.0f) << screen.file;
        EXPECT_FLOAT_EQ(root->getContentSize().height, 320.0f) << screen.file;
        // Each root is released after its checks, per build's contract.
        root->release();
    }
}

// The screens move a tab to its selected place only from these x positions, and find a touched
// tab by fixed screen rectangles; each tab must lie inside its rectangle.
TEST_F(ContentLayoutFilesTest, TabsStandWhereTheScreensLookForThem) {
    const struct {
        const char* file;
        const char* tab;
        float x;
        engine2d::CCRect hitArea;  // design points
    } tabs[] = {
        {"UI/ShopUI.ExportJson", "btnOn_buyItem", 842, engine2d::CCRect(380, 210, 100, 55)},
        {"UI/ShopUI.ExportJson", "btnOn_buyGold", 842, engine2d::CCRect(380, 155, 100, 55)},
        {"UI/ShopUI.ExportJson", "btnOn_freeGold", 842, engine2d::CCRect(380, 100, 100, 55)},
        {"UI/PlayerEditUI.ExportJson", "btn_skillUp", -8, engine2d::CCRect(0, 206, 100, 55)},
        {"UI/PlayerEditUI.ExportJson", "btn_playerInfo", -8, engine2d::CCRect(0, 149, 100, 55)},
        {"UI/PlayerEditUI.ExportJson", "btn_playerEdit", -8, engine2d::CCRect(0, 93, 100, 55)},
    };
    // Each tab's file is built again, and x is compared after truncating to int, so a position of
    // 842.6 passes for 842.
    for (const auto& tab : tabs) {
        UIWidget* root = build(tab.file);
        ASSERT_NE(root, nullptr) << tab.file;
        UIWidget* widget = find(root, tab.tab);
        ASSERT_NE(widget, nullptr) << tab.tab;
        EXPECT_EQ(static_cast<int>(widget->getPosition().x), static_cast<int>(tab.x)) << tab.tab;
        // The centre of the widget's rectangle must lie inside the hit area. CCRect(380, 210, 100,
        // 55), for example, covers x 380 to 480 and y 210 to 265.
        const engine2d::CCRect onScreen = widget->getRect();
        const engine2d::CCPoint centre(onScreen.getMidX(), onScreen.getMidY());
        EXPECT_TRUE(tab.hitArea.containsPoint(centre)) << tab.tab << " centre " << centre.x << "," << centre.y;
        root->release();
    }
}

// Each Particle entry is created from its path with a log capture around the creation. It must
// come with a texture, be active, and reach a nonzero particle count at some point in 180 steps of
// 1/60 second. Exactly 8 lists are expected.
TEST_F(ContentLayoutFilesTest, EveryParticleListStartsAndEmitsWithItsTexture) {
    int lists = 0;
    for (const InventoryEntry& item : inventory().entries()) {
        if (item.kind != EntryKind::Particle) continue;
        ++lists;
        const testsupport::LogCapture log;
        engine2d::CCParticleSystemQuad* system = engine2d::CCParticleSystemQuad::create(item.path.c_str());
        ASSERT_NE(system, nullptr) << item.path;
        EXPECT_EQ(log.text(), "") << item.path;
        EXPECT_NE(system->getTexture(), nullptr) << item.path;
        EXPECT_TRUE(system->isActive()) << item.path;
        // Three seconds of frames: even the slowest list (a few leaves) has let one go.
        std::uint32_t most = 0;
        for (int frame = 0; frame < 180; ++frame) {
            system->update(1.0f / 60);
            // The highest count over all steps is kept, so a list that emits and then empties
            // still passes.
            most = std::max(most, system->getParticleCount());
        }
        EXPECT_GT(most, 0u) << item.path;
    }
    EXPECT_EQ(lists, 8);
}
