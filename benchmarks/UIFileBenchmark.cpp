/*
 * Builds a 500-widget UI file in memory and times how long loading it through UIHelper takes.
 * uiFile assembles the JSON from leaf and frameData. The UIFileResources constructor zips that
 * JSON into a temporary resource directory and points the platform settings at it. It then pushes
 * an autorelease pool and caches the picture texture and the three sprite frames the file names.
 * The constructor must run before the benchmark takes the helper. Each iteration loads the tree,
 * measures the heap it holds, counts the widgets and removes the tree. The destructor purges the
 * shared caches, pops the pool and restores the earlier settings.
 */
#include "benchmarks/BenchStage.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/core/CCDirector.h"
#include "engine/extension/gui/CCSReader.h"
#include "engine/extension/gui/UIActionManager.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <minizip/zip.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

// Reading a UI file of 500 widgets in the current format: a root panel holding 9 image views
// and 10 panels of 48 widgets each, cycling through image views (a picture file), buttons (a
// sprite frame per state), TTF labels, text buttons (a frame and a TTF title), check boxes
// (two frames) and loading bars (a picture file). The time covers reading the archive entry,
// parsing, building the widgets and applying their options; the pictures are already cached,
// so no picture is decoded, while every TTF text is rasterised. Counters: the heap bytes the
// tree holds once built (mallinfo2, after the autorelease pool is drained) and per widget.

namespace {

namespace fs = std::filesystem;

constexpr int kPanels = 10;
constexpr int kWidgetsPerPanel = 48;
constexpr int kRootLeaves = 9;
// 1 root + 10 panels + 10 * 48 panel leaves + 9 root leaves = 500 widgets.
constexpr int kWidgets = 1 + kPanels + kPanels * kWidgetsPerPanel + kRootLeaves;

// resourceType 1 refers to a sprite frame by name; the names used are the three frames the
// constructor adds.
std::string frameData(const char* name) { return std::string(R"({"resourceType": 1, "path": ")") + name + R"("})"; }

std::string leaf(int index, float x, float y) {
    // std::to_string on a float writes six decimals (12 becomes "12.000000"), which is still a
    // valid JSON number.
    const std::string place = R"("name": "w)" + std::to_string(index) + R"(", "tag": )" + std::to_string(index) +
                              R"(, "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y);
    // index % 8 picks the widget type, so every eight leaves hold two image views, two buttons, a
    // label, a text button, a check box and a loading bar; index 13 gives 5, a loading bar.
    switch (index % 8) {
        case 0:
        case 6:
            return R"({"classname": "ImageView", "options": {)" + place +
                   R"(, "fileNameData": {"resourceType": 0, "path": "picture.png"}}})";
        case 1:
        case 7:
            return R"({"classname": "Button", "options": {)" + place + R"(, "touchAble": true, "normalData": )" +
                   frameData("normal") + R"(, "pressedData": )" + frameData("pressed") + R"(, "disabledData": )" +
                   frameData("disabled") + "}}";
        case 2:
            return R"({"classname": "Label", "options": {)" + place + R"(, "text": "Label )" + std::to_string(index) +
                   R"(", "fontSize": 14}})";
        case 3:
            return R"({"classname": "TextButton", "options": {)" + place + R"(, "normalData": )" + frameData("normal") +
                   R"(, "text": "OK", "fontSize": 12}})";
        case 4:
            return R"({"classname": "CheckBox", "options": {)" + place + R"(, "backGroundBoxData": )" +
                   frameData("normal") + R"(, "frontCrossData": )" + frameData("pressed") + "}}";
        default:
            return R"({"classname": "LoadingBar", "options": {)" + place +
                   R"(, "textureData": {"resourceType": 0, "path": "picture.png"}, "percent": 40}})";
    }
}

std::string uiFile() {
    std::string panels;
    int index = 0;
    for (int p = 0; p < kPanels; ++p) {
        std::string children;
        for (int w = 0; w < kWidgetsPerPanel; ++w) {
            if (w > 0) children += ",";
            // Leaves form 8 columns 12 points apart and rows 26 points apart, so w = 19 lands at x
            // = 36, y = 52. The index carries across panels, so names and tags run uniquely from 0
            // to 488.
            children += leaf(index++, static_cast<float>(w % 8 * 12), static_cast<float>(w / 8 * 26));
        }
        // Panels form a 5 x 2 grid of 96 x 160 cells, so p = 7 lands at x = 192, y = 160. Each
        // panel ends with a comma because the root leaves follow it.
        panels += R"({"classname": "Panel", "options": {"name": "panel)" + std::to_string(p) + R"(", "x": )" +
                  std::to_string(p % 5 * 96) + R"(, "y": )" + std::to_string(p / 5 * 160) +
                  R"(, "width": 96, "height": 160, "clipAble": true}, "children": [)" + children + "]},";
    }
    // Root leaves sit at y = 300, 50 points apart. Only the last one has no comma after it, so the
    // children array closes as valid JSON.
    for (int w = 0; w < kRootLeaves; ++w) {
        panels += leaf(index++, static_cast<float>(w * 50), 300);
        if (w + 1 < kRootLeaves) panels += ",";
    }
    return R"({"version": "1.0.0.0", "designWidth": 480, "designHeight": 320,
               "widgetTree": {"classname": "Panel", "options": {"name": "root"}, "children": [)" +
           panels + "]}}";
}

// Raw 4 x 4 pixels made into a texture through the cache under the name.
CCTexture2D* addPictureTexture(const std::string& name) {
    // 4 x 4 pixels at 4 bytes each is 64 bytes; only the first four are set, and the rest are
    // zero.
    const unsigned char pixels[64] = {255, 255, 255, 255};
    // The image is released once the cache has made a texture from it. The key ui/picture.png sits
    // in the folder of ui/screen.json, which is how the file's picture.png entries find the cached
    // texture.
    auto* image = new CCImage();
    image->initWithRawData(pixels, 4, 4);
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImageWithKey(image, name.c_str());
    image->release();
    return texture;
}

// A resource directory whose archive holds the UI file, made current while the benchmark runs;
// the settings in force before are restored afterwards.
class UIFileResources {
public:
    UIFileResources() {
        // mkdtemp replaces the X's to create a new directory with a unique name.
        std::string pattern = (fs::temp_directory_path() / "brivel-bench-XXXXXX").string();
        directory_ = mkdtemp(pattern.data());
        writeArchive(directory_ / "game.res", "ui/screen.json", uiFile());

        testsupport::GLTestContext::shared();
        platform::PlatformSettings& settings = platform::PlatformSettings::shared();
        // The current resource and data settings are saved before use() overrides them, so the
        // destructor can put them back.
        previousResources_ = settings.getString("resources");
        previousData_ = settings.getString("data-dir");
        use(directory_.string(), (directory_ / "data").string());
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // The pool pushed here collects the objects autoreleased while the benchmark runs; the
        // destructor pops it after purging the caches.
        CCPoolManager::sharedPoolManager()->push();

        CCTexture2D* texture = addPictureTexture("ui/picture.png");
        // All three frames cover the whole 4 x 4 texture, so every button, check box and text
        // button resolves to cached frames.
        for (const char* frame : {"normal", "pressed", "disabled"}) {
            CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
                CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 4, 4), false, CCPointZero, CCSize(4, 4)), frame);
        }
    }
    ~UIFileResources() {
        // The caches and shared helpers are purged while the pushed pool is still in place. Only
        // then is the pool popped, the settings restored and the directory removed. remove_all
        // with an error_code reports failures rather than throwing.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        UIHelper::purgeSharedHelper();
        UIActionManager::purgeSharedManager();
        CCPoolManager::sharedPoolManager()->pop();
        use(previousResources_, previousData_);
        std::error_code error;
        fs::remove_all(directory_, error);
    }
    UIFileResources(const UIFileResources&) = delete;
    UIFileResources& operator=(const UIFileResources&) = delete;

private:
    // Settings are applied through the command-line parser, with an argument count of 5 matching
    // the array. CCFileUtils is purged afterwards so that the next file lookup uses the new paths.
    static void use(const std::string& resources, const std::string& data) {
        const char* argv[] = {"bench", "--resources", resources.c_str(), "--data-dir", data.c_str()};
        platform::PlatformSettings::shared().parseCommandLine(5, argv);
        CCFileUtils::purgeFileUtils();
    }

    static void writeArchive(const fs::path& path, const std::string& name, const std::string& contents) {
        // APPEND_STATUS_CREATE makes a new archive; the single entry is deflated at the default
        // compression level.
        zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zip, contents.data(), static_cast<unsigned>(contents.size()));
        zipCloseFileInZip(zip);
        zipClose(zip, nullptr);
    }

    fs::path directory_;
    std::string previousResources_;
    std::string previousData_;
};

// Counts this widget plus all of its descendants, treating every child as a UIWidget.
int countWidgets(UIWidget* widget) {
    int count = 1;
    for (CCObject* child : *widget->getChildren()) count += countWidgets(static_cast<UIWidget*>(child));
    return count;
}

void BM_UIFileLoad500Widgets(benchmark::State& state) {
    UIFileResources resources;
    UIHelper* helper = UIHelper::sharedHelper();
    double heldBytes = 0;
    int widgets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Pending autoreleases are drained before the baseline is read, so objects left from the
        // previous iteration are not counted against this tree.
        benchstage::drainPool();
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();

        UIWidget* root = helper->createWidgetFromJsonFile("ui/screen.json");

        state.PauseTiming();
        if (!root) {
            state.SkipWithError("the UI file did not load");
            break;
        }
        benchstage::drainPool();
        // uordblks is the number of heap bytes in use, so this difference is the memory the tree
        // still holds after the pool has released its temporaries.
        heldBytes = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
        widgets = countWidgets(root);
        // The tree is removed outside the timed region, so each iteration starts from a similar
        // heap.
        root->removeFromParentAndCleanup(true);
        state.ResumeTiming();
    }
    // The count is checked once, after the loop; any total other than 500 marks the run as an
    // error.
    if (widgets != kWidgets) state.SkipWithError("the tree does not hold every widget");
    state.counters["widgets"] = widgets;
    state.counters["held_bytes"] = heldBytes;
    // For example, 400,000 held bytes across 500 widgets gives 800 bytes per widget; with no
    // widgets the counter is 0.
    state.counters["bytes_per_widget"] = widgets > 0 ? heldBytes / widgets : 0;
    state.SetItemsProcessed(state.iterations() * kWidgets);
}
BENCHMARK(BM_UIFileLoad500Widgets)->Unit(benchmark::kMillisecond);

}  // namespace
