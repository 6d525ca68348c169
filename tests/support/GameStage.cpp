#include "tests/support/GameStage.h"

#include "app/sdl/AppController.h"
#include "app/sdl/PngFile.h"
#include "app/sdl/RootViewController.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameStartup.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/UISheetGroups.h"
#include "game/ui/TalkFrame.h"
#include "tests/support/DataDirectoryEnvironment.h"
#include "tests/support/DecodedImageMemo.h"
#include "tests/support/DispatcherTouches.h"
#include "tests/support/EngineReset.h"
#include "tests/support/MemoFiles.h"
#include "tests/support/PackReadMemo.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace testsupport {

using namespace engine2d;
using engine2d::extension::UILayer;
using engine2d::extension::UIWidget;

namespace {

// Every game test of the program shares one data directory, emptied before each launch: the
// platform fixes the data directory at its first use.
const DataDirectoryEnvironment* const gData =
    DataDirectoryEnvironment::add("brivel-game", DataDirectoryEnvironment::Variable::kSet,
                                  DataDirectoryEnvironment::Parent::kPreferMemory);

constexpr cc_timeval kStart{1000, 0};
constexpr unsigned kRandomSeed = 1;  // as a process starts
cc_timeval gNow = kStart;
void steppedClock(cc_timeval& now) { now = gNow; }

void advance(double seconds) {
    const long long micros = static_cast<long long>(gNow.tv_sec) * 1000000 + gNow.tv_usec +
                             static_cast<long long>(std::llround(seconds * 1e6));
    gNow.tv_sec = static_cast<std::int32_t>(micros / 1000000);
    gNow.tv_usec = static_cast<std::int32_t>(micros % 1000000);
}

// One window per device profile for the whole program: the platform never closes its windows,
// so later launches on the same device reuse the window and its GL context.
std::map<std::string, app::AppController*>& controllers() {
    static auto* launched = new std::map<std::string, app::AppController*>();
    return *launched;
}

// Leaves the current GL context for another window's. The armature extension goes first, as
// after a test: its sprite sheets' texture atlases hold GL objects of this context, and its
// records stand for sprite frames that leaving the context purges. Kept, the atlases would be
// deleted in the next window's context, and with them that context's objects of the same names
// (the sprite batcher's vertex array among them, whose next draw then reads its indices from no
// buffer); the records would keep their sheets from being read again.
void leaveGameGLContext() {
    if (SDL_GL_GetCurrentContext() == nullptr) return;
    extension::CCDataReaderHelper::purgeDataReaderHelper();
    extension::CCArmatureDataManager::purgeArmatureDataManager();
    extension::CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper();
    leaveGLContext();
}

bool allShown(const CCNode* node) {
    for (auto* n = const_cast<CCNode*>(node); n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

CCNode* search(CCNode* node, const std::function<bool(CCNode*)>& match) {
    if (node == nullptr) return nullptr;
    if (match(node)) return node;
    if (CCArray* children = node->getChildren()) {
        for (unsigned int i = 0; i < children->count(); ++i) {
            if (CCNode* found = search(static_cast<CCNode*>(children->objectAtIndex(i)), match)) return found;
        }
    }
    return nullptr;
}

// The frame with each shrink x shrink block of pixels averaged into one (the screen gallery's
// smaller pictures); width and height become the shrunk size.
std::vector<std::uint8_t> shrunk(const std::vector<std::uint8_t>& rgba, int& width, int& height, int shrink) {
    const int outWidth = width / shrink;
    const int outHeight = height / shrink;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < shrink; ++dy) {
                    for (int dx = 0; dx < shrink; ++dx) {
                        const std::size_t from =
                            (static_cast<std::size_t>(y * shrink + dy) * width + x * shrink + dx) * 4;
                        sum += rgba[from + channel];
                    }
                }
                out[(static_cast<std::size_t>(y) * outWidth + x) * 4 + channel] =
                    static_cast<std::uint8_t>((sum + shrink * shrink / 2) / (shrink * shrink));
            }
        }
    }
    width = outWidth;
    height = outHeight;
    return out;
}

}  // namespace

struct GameStage::Game {
    std::unique_ptr<Brivel::AppDelegate> application;
    std::unique_ptr<DispatcherTouches> touches;
    LogSink previousSink;
    int frameWidth = 0;  // pixels of the last captured frame
    int frameHeight = 0;
    std::vector<std::uint8_t> frame;  // RGBA, bottom row first
    bool captureNext = false;
    unsigned steppedFrames = 0;
};

std::filesystem::path GameStage::packDirectory() { return BRIVEL_TEST_RESOURCE_DIR; }

GameStage::GameStage() : game_(std::make_unique<Game>()) {}

GameStage::~GameStage() = default;

std::filesystem::path GameStage::programDataDirectory() { return gData->directory(); }

std::filesystem::path GameStage::dataDirectory() const { return programDataDirectory(); }

void GameStage::emptyProgramDataDirectory() {
    if (gData->isLent()) return;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(programDataDirectory(), error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

void GameStage::SetUp() {
    emptyProgramDataDirectory();
    game_->previousSink = ccSetLogSink([this](LogLevel, const char* tag, const char* message) {
        logLines.push_back(std::string(tag) + ": " + message);
    });
    if (autoLaunch) launch();
}

void GameStage::launch() {
    ASSERT_FALSE(launched()) << "launch: the game runs already";
    Brivel::registerGameSettings();
    std::vector<std::string> arguments = {"brivel", "--resources", packDirectory().string(),
                                          "--data-dir", dataDirectory().string(), "--headless"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    auto& settings = platform::PlatformSettings::shared();
    ASSERT_TRUE(settings.parseCommandLine(static_cast<int>(argv.size()), argv.data()));

    CCPoolManager::sharedPoolManager()->push();
    gNow = kStart;
    CCTime::setSource(steppedClock);
    testsupport::prepareMemoFiles();  // before the game's threads start
    game_->application = std::make_unique<Brivel::AppDelegate>();
    // The application installed the platform's decoders and file source.
    testsupport::memoizeDecodedImages();
    testsupport::memoizePackReads(packDirectory() / "game.res");
    const std::string device = settings.getString("device");
    app::AppController*& controller = controllers()[device];
    if (controller == nullptr) {
        leaveGameGLContext();  // the new window's context takes over: the game forgets the old one's objects
        // Another fixture of the program may have sized the engine's GL view: it takes the new
        // window's size, as it would were it made with the window.
        const platform::DeviceProfile& profile = platform::DeviceProfile::current();
        const double scale = settings.getDouble("scale");
        CCEGLView::sharedOpenGLView()->setFrameSize(static_cast<float>(std::round(profile.pixelSize.width * scale)),
                                                    static_cast<float>(std::round(profile.pixelSize.height * scale)));
        controller = new app::AppController();
        ASSERT_TRUE(controller->didFinishLaunching());
    } else {
        // The device's own window draws again, whatever window a later launch opened.
        auto* view = controller->viewController()->view();
        platform::EAGLView::makeShared(view);
        if (SDL_GL_GetCurrentContext() != view->context()) leaveGameGLContext();
        makeGLContextCurrent(controller->window(), view->context());
        // Other fixtures of the program may have given the engine's GL view a size of their own.
        const CCSize surface = view->surfaceSize();
        CCEGLView::sharedOpenGLView()->setFrameSize(surface.width, surface.height);
        CCApplication::sharedApplication()->run();
    }
    platform::EAGLView::sharedEGLView()->setBeforePresentListener([game = game_.get()] {
        if (!game->captureNext) return;
        game->captureNext = false;
        const CCSize surface = platform::EAGLView::sharedEGLView()->surfaceSize();
        game->frameWidth = static_cast<int>(surface.width);
        game->frameHeight = static_cast<int>(surface.height);
        game->frame.assign(static_cast<std::size_t>(game->frameWidth * game->frameHeight * 4), 0);
        glReadPixels(0, 0, game->frameWidth, game->frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, game->frame.data());
    });
    game_->touches = std::make_unique<DispatcherTouches>(designSize().height);
    // The start-up seeds the C generator from the clock: a test's boards and draws are the same
    // on every run, so none passes or fails by chance.
    std::srand(kRandomSeed);
    frames(2);  // the first scene enters and draws
}

bool GameStage::launched() const { return game_->application != nullptr; }

void GameStage::TearDown() {
    quit();
    platform::PlatformSettings::shared().reset();
    ccSetLogSink(std::move(game_->previousSink));
}

void GameStage::quit() {
    if (launched()) {
        game_->touches.reset();
        platform::EAGLView::sharedEGLView()->setBeforePresentListener(nullptr);
        // The game leaves its scene as a process end would find it gone, then shuts down.
        CCDirector* director = CCDirector::sharedDirector();
        director->replaceScene(CCScene::create());
        frames(2);
        game_->application.reset();
        dropDirectorScenes();  // the next launch's runWithScene starts the stack again
        CCPoolManager::sharedPoolManager()->pop();
        CCTime::setSource(nullptr);
        Brivel::UISheetGroups::shared() = Brivel::UISheetGroups();
    }
}

void GameStage::frames(int count) {
    CCDirector* director = CCDirector::sharedDirector();
    for (int i = 0; i < count; ++i) {
        advance(kFrameSeconds);
        // Rasterising is most of a test's time: only every few frames, and every frame read back, draw.
        if (game_->captureNext || game_->steppedFrames++ % drawnFrameEvery == 0) {
            director->mainLoop();
        } else {
            director->mainLoopWithoutDrawing();
        }
        if (afterEachFrame) afterEachFrame();
    }
}

void GameStage::run(double seconds) {
    frames(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9)));
}

bool GameStage::runUntil(const std::function<bool()>& done, double limit) {
    for (double waited = 0; waited <= limit; waited += kFrameSeconds) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

CCScene* GameStage::runningScene() const { return CCDirector::sharedDirector()->getRunningScene(); }

CCNode* GameStage::findNode(const std::function<bool(CCNode*)>& match) const {
    return search(runningScene(), match);
}

CCNode* GameStage::findByTag(int tag) const {
    return findNode([tag](CCNode* node) { return node->getTag() == tag; });
}

CCNode* GameStage::findText(const std::string& text) const {
    return findNode([&text](CCNode* node) {
        auto* label = dynamic_cast<CCLabelProtocol*>(node);
        return label != nullptr && allShown(node) && label->getString() != nullptr && text == label->getString();
    });
}

CCNode* GameStage::findPicture(const std::string& frameName) const {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frameName.c_str());
    if (frame == nullptr) return nullptr;
    return findNode([frame](CCNode* node) {
        auto* sprite = dynamic_cast<CCSprite*>(node);
        return sprite != nullptr && allShown(node) && sprite->isFrameDisplayed(frame);
    });
}

CCNode* GameStage::findTalkBox() const {
    CCNode* talk = findNode([](CCNode* node) { return dynamic_cast<Brivel::TalkFrame*>(node) != nullptr && allShown(node); });
    return talk != nullptr ? static_cast<Brivel::TalkFrame*>(talk)->box : nullptr;
}

UIWidget* GameStage::findWidget(const std::string& name) const {
    UIWidget* widget = nullptr;
    findNode([&](CCNode* node) {
        if (auto* layer = dynamic_cast<UILayer*>(node)) widget = layer->getWidgetByName(name.c_str());
        return widget != nullptr;
    });
    return widget;
}

bool GameStage::isShown(const CCNode* node) { return node != nullptr && allShown(node); }

CCPoint GameStage::centreOf(const CCNode* node) {
    auto* n = const_cast<CCNode*>(node);
    const CCSize size = n->getContentSize();
    return n->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
}

CCRect GameStage::boxOf(const CCNode* node) {
    auto* n = const_cast<CCNode*>(node);
    const CCSize size = n->getContentSize();
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    for (const CCPoint corner : {CCPoint(0, 0), CCPoint(size.width, 0), CCPoint(0, size.height),
                                 CCPoint(size.width, size.height)}) {
        const CCPoint at = n->convertToWorldSpace(corner);
        left = first ? at.x : std::min(left, at.x);
        right = first ? at.x : std::max(right, at.x);
        bottom = first ? at.y : std::min(bottom, at.y);
        top = first ? at.y : std::max(top, at.y);
        first = false;
    }
    return CCRect(left, bottom, right - left, top - bottom);
}

bool GameStage::boxInside(const CCRect& inner, const CCRect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

bool GameStage::boxesOverlap(const CCRect& a, const CCRect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

void GameStage::down(const CCPoint& at) {
    game_->touches->down(at);
    frames(1);
}

void GameStage::move(const CCPoint& at) {
    game_->touches->move(at);
    frames(1);
}

void GameStage::up(const CCPoint& at) {
    if (beforeTouchEnds) beforeTouchEnds();
    game_->touches->up(at);
    frames(1);
}

void GameStage::tap(const CCPoint& at) {
    down(at);
    up(at);
}

void GameStage::tap(const CCNode* node) {
    ASSERT_NE(node, nullptr) << "tap: no such node on the screen";
    tap(centreOf(node));
}

CCNode* GameStage::menuHero() const {
    return findNode([](CCNode* node) {
        auto* armature = dynamic_cast<extension::CCArmature*>(node);
        return armature != nullptr && armature->getName() == "Ani_Role";
    });
}

void GameStage::tapMenuHero() {
    CCNode* hero = menuHero();
    ASSERT_NE(hero, nullptr) << "tapMenuHero: the main menu's hero is not on the screen";
    tap(hero->getParent()->convertToWorldSpace(hero->getPosition()));
}

void GameStage::tapAnywhere() { tap(CCPoint(designSize().width / 2, designSize().height / 2)); }

void GameStage::tapOnNothing(Corner corner) { tap(pointOnNothing(corner)); }

CCPoint GameStage::pointOnNothing(Corner corner) const {
    constexpr float kInset = 5.0f;
    return CCPoint(kInset, corner == Corner::kTopLeft ? designSize().height - kInset : kInset);
}

void GameStage::typeText(const std::string& text) {
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
    frames(1);
}

void GameStage::pressBackspace() {
    CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    frames(1);
}

CCSize GameStage::designSize() const { return Brivel::gDesignSize; }

std::array<std::uint8_t, 4> GameStage::pixelAt(const CCPoint& at) const {
    std::array<std::uint8_t, 4> pixel{};
    if (game_->frame.empty()) return pixel;
    const CCEGLView* view = CCEGLView::sharedOpenGLView();
    const CCRect& viewport = view->getViewPortRect();
    const int x = static_cast<int>(viewport.origin.x + at.x * view->getScaleX());
    const int y = static_cast<int>(viewport.origin.y + at.y * view->getScaleY());
    if (x < 0 || y < 0 || x >= game_->frameWidth || y >= game_->frameHeight) return pixel;
    const std::size_t offset = (static_cast<std::size_t>(y) * game_->frameWidth + x) * 4;
    for (std::size_t i = 0; i < 4; ++i) pixel[i] = game_->frame[offset + i];
    return pixel;
}

void GameStage::captureFrame() {
    game_->captureNext = true;
    frames(1);
}

std::filesystem::path GameStage::writePng(const std::string& name) {
    captureFrame();
    const char* folder = std::getenv("BRIVEL_SCREENSHOT_DIR");
    const std::filesystem::path directory = folder != nullptr ? folder : "build/screens";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path path = directory / (name + ".png");
    // BRIVEL_SCREENSHOT_SHRINK=N writes the frame N times smaller each way.
    const char* shrinkText = std::getenv("BRIVEL_SCREENSHOT_SHRINK");
    const int shrink = shrinkText != nullptr ? std::clamp(std::atoi(shrinkText), 1, 8) : 1;
    int width = game_->frameWidth;
    int height = game_->frameHeight;
    const std::vector<std::uint8_t> small = shrink > 1 ? shrunk(game_->frame, width, height, shrink)
                                                       : std::vector<std::uint8_t>();
    EXPECT_TRUE(app::writePngFile(path.string(), width, height, shrink > 1 ? small : game_->frame)) << path;
    return path;
}

}  // namespace testsupport
