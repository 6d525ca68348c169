#include "app/sdl/ApplicationMain.h"
#include "app/sdl/WindowIdentity.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDisplayLinkDirector.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameStartup.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/ui/ModuleStack.h"
#include "tests/support/GameStage.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ThreadsAtExit.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

using namespace engine2d;
using Brivel::MainMenuState;
using Brivel::PlayerRecord;

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool logged(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&part](const std::string& line) { return line.find(part) != std::string::npos; });
}

class StartupTest : public testsupport::GameStage {};

// The test prepares the data directory or the options, then launches.
class StartupByHand : public testsupport::GameStage {
protected:
    StartupByHand() { autoLaunch = false; }
};

bool animationStopped() {
    return dynamic_cast<CCDisplayLinkDirector*>(CCDirector::sharedDirector())->isAnimationStopped();
}

}  // namespace

TEST_F(StartupTest, TheFirstSceneIsTheMainMenuWithAFreshProfile) {
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_EQ(runningScene()->getTag(), MainMenuState::kTag);
    EXPECT_NE(findText(Brivel::LocaleTable::sharedLocaleTable()->localize("Story Game")), nullptr);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->firstRun);
    EXPECT_EQ(record->languageIndex, 1);
    EXPECT_EQ(writePng("startup-main-menu").extension(), ".png");
}

TEST_F(StartupTest, TheBackgroundKeepsTheProfileAndARemindThatTheForegroundCancels) {
    CCApplication* application = CCApplication::sharedApplication();
    PlayerRecord::sharedPlayerRecord()->name = "Ada";
    application->applicationDidEnterBackground();
    EXPECT_TRUE(animationStopped());
    EXPECT_TRUE(std::filesystem::exists(dataDirectory() / Brivel::PlayerRecordFile::kSaveFileName));
    const std::string reminders = readText(dataDirectory() / "notifications.jsonl");
    EXPECT_EQ(std::count(reminders.begin(), reminders.end(), '\n'), 1) << reminders;
    EXPECT_NE(reminders.find("玩精彩游戏"), std::string::npos) << reminders;
    EXPECT_NE(reminders.find("Ada"), std::string::npos) << reminders;

    application->applicationWillEnterForeground();
    EXPECT_FALSE(animationStopped());
    EXPECT_EQ(readText(dataDirectory() / "notifications.jsonl"), "");
    frames(2);
    EXPECT_EQ(runningScene()->getTag(), MainMenuState::kTag);
}

// The platform's reward bookkeeping reaches the screens through the game's hooks: a rating
// given outside the game is thanked for with the in-game notice on the return.
TEST_F(StartupTest, ARewardEarnedOutsideTheGameIsAnnouncedOnTheReturn) {
    setUserDefaultString(Brivel::kHasRateKey, "1");
    const int coins = PlayerRecord::sharedPlayerRecord()->coins;
    CCApplication* application = CCApplication::sharedApplication();
    application->applicationDidEnterBackground();
    application->applicationWillEnterForeground();
    run(0.3);
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->coins, coins + 100);
    ASSERT_EQ(Brivel::gModuleStack.size(), 1u);
    EXPECT_NE(dynamic_cast<Brivel::AlertViewUI*>(Brivel::gModuleStack.back()), nullptr);
    writePng("startup-reward-notice");
    tap(findText(Brivel::LocaleTable::sharedLocaleTable()->localize("Confirm")));
    run(0.3);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
}

// The desktop shows the game's name and icon. The 4-inch phone's window is made here, from the
// pack the build made (a launch on a device reuses that device's window).
TEST_F(StartupByHand, TheWindowShowsTheGamesNameAndIcon) {
    options = {"--device", "phone4"};
    launch();
    SDL_Window* window = platform::EAGLView::sharedEGLView()->window();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Brivel");
    EXPECT_TRUE(app::showsPackIcon(window));
}

// Nothing is missing at a first start: no picture is asked for that the pack does not hold (a
// profile without a character has no portrait to show).
TEST_F(StartupTest, AFirstStartAsksForNoPictureThePackLacks) {
    frames(30);
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find("sprite frame"), std::string::npos) << line;
        EXPECT_EQ(line.find("big0.png"), std::string::npos) << line;
    }
}

// A damaged profile falls back to a fresh one; the game starts all the same.
TEST_F(StartupByHand, ADamagedProfileStartsAFreshOne) {
    std::ofstream(dataDirectory() / Brivel::PlayerRecordFile::kSaveFileName, std::ios::binary) << "not a profile at all";
    launch();
    ASSERT_NE(PlayerRecord::sharedPlayerRecord(), nullptr);
    EXPECT_TRUE(PlayerRecord::sharedPlayerRecord()->firstRun);
    EXPECT_EQ(runningScene()->getTag(), MainMenuState::kTag);
}

// A pack without its pictures leaves them out: the menu cannot build its buttons, but nothing
// crashes and the scene still runs.
TEST_F(StartupByHand, APackWithoutPicturesStillStarts) {
    testsupport::TempDirectory pack;
    testsupport::writeFile(pack.path() / "game.res", "PK\x05\x06 damaged");
    options = {"--resources", pack.str()};
    launch();
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_EQ(runningScene()->getTag(), MainMenuState::kTag);
    frames(30);
    // The menu that could not build is gone, and with it its place among the profile's listeners.
    PlayerRecord::sharedPlayerRecord()->notifyDelegates(Brivel::kRecordCharacterChanged);
}

TEST(StartupProgram, WithoutAContentPackTheProgramSaysSoAndEnds) {
    testsupport::TempDirectory empty;
    Brivel::registerGameSettings();
    std::vector<std::string> arguments = {"brivel", "--headless", "--resources", empty.str(), "--data-dir",
                                          empty.str()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    std::vector<std::string> lines;
    auto previous = ccSetLogSink([&lines](LogLevel, const char* tag, const char* message) {
        lines.push_back(std::string(tag) + ": " + message);
    });
    EXPECT_EQ(app::applicationMain(static_cast<int>(argv.size()), argv.data(), Brivel::contentPackPresent), 1);
    ccSetLogSink(std::move(previous));
    platform::PlatformSettings::shared().reset();
    EXPECT_TRUE(logged(lines, "game.res")) << ::testing::PrintToString(lines);
}

TEST(StartupProgram, HelpListsTheOutsideServicesSettings) {
    Brivel::registerGameSettings();
    const std::string help = platform::PlatformSettings::shared().helpText();
    for (const char* option : {"--store-purchase-result", "--gamecenter-authenticated", "--service-delay"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

// The program as a player runs it: to the first frames of the menu and out again, the profile
// saved by the shutdown at the end.
TEST(StartupProgram, RunsToItsEndAndSavesTheProfile) {
    testsupport::TempDirectory data;
    std::vector<std::string> arguments = {BRIVEL_TEST_PROGRAM, "--headless", "--frames", "10", "--data-dir",
                                          data.str(), "--resources", testsupport::GameStage::packDirectory().string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(data.path() / Brivel::PlayerRecordFile::kSaveFileName));
}

namespace {

// A shown label reading exactly the text, depth first from the node; null when none.
CCNode* shownText(CCNode* node, const std::string& text) {
    if (node == nullptr || !node->isVisible()) return nullptr;
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node); label && label->getString() && text == label->getString()) {
        return node;
    }
    if (CCArray* children = node->getChildren()) {
        for (CCObject* child : *children) {
            if (CCNode* found = shownText(static_cast<CCNode*>(child), text)) return found;
        }
    }
    return nullptr;
}

// A player at the keyboard and mouse of the running program: once the main menu has been up a
// while, Escape; once the quit prompt has settled, a click on its Confirm. Everything goes into
// SDL's queue as the window system would deliver it.
class QuittingPlayer : public CCObject {
public:
    static constexpr int kEscapeFrame = 30;
    static constexpr int kPromptFrames = 30;  // the prompt's scale-in, with room to spare

    void step(float) {
        ++frames;
        const Uint32 window = SDL_GetWindowID(platform::EAGLView::sharedEGLView()->window());
        if (frames == kEscapeFrame) {
            push(testsupport::keyDown(window, SDLK_ESCAPE));
            return;
        }
        if (clicked || frames < kEscapeFrame + kPromptFrames) return;
        const std::string confirmText = Brivel::LocaleTable::sharedLocaleTable()->localize("Confirm");
        CCNode* confirm = shownText(CCDirector::sharedDirector()->getRunningScene(), confirmText);
        if (confirm == nullptr) return;
        const CCSize size = confirm->getContentSize();
        const CCPoint at = confirm->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
        // Design points to the window's pixels, whose origin is the top left.
        const CCEGLView* view = CCEGLView::sharedOpenGLView();
        const int x = static_cast<int>(view->getViewPortRect().origin.x + at.x * view->getScaleX());
        const int y = static_cast<int>(view->getFrameSize().height -
                                       (view->getViewPortRect().origin.y + at.y * view->getScaleY()));
        push(testsupport::mouseButton(SDL_MOUSEBUTTONDOWN, window, x, y));
        push(testsupport::mouseButton(SDL_MOUSEBUTTONUP, window, x, y));
        clicked = true;
    }

    int frames = 0;
    bool clicked = false;

private:
    static void push(SDL_Event event) { SDL_PushEvent(&event); }
};

// The program's own application with that player at it.
class QuittingGame : public Brivel::AppDelegate {
public:
    ~QuittingGame() override { player->release(); }
    bool applicationDidFinishLaunching() override {
        const bool launched = AppDelegate::applicationDidFinishLaunching();
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(scheduleSelector(&QuittingPlayer::step), player,
                                                                       0, false);
        return launched;
    }

    QuittingPlayer* player = new QuittingPlayer();
};

// What the death test below checks in its own process: 0 when all holds.
int quitFromTheMainMenu() {
    constexpr int kFrameLimit = 900;
    testsupport::TempDirectory data;
    const std::string pack = testsupport::GameStage::packDirectory().string();
    int status = -1;
    int frames = 0;
    bool clicked = false;
    {
        QuittingGame game;
        Brivel::registerGameSettings();
        std::vector<std::string> arguments = {"brivel", "--headless", "--frames", std::to_string(kFrameLimit),
                                              "--data-dir", data.str(), "--resources", pack};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        status = app::applicationMain(static_cast<int>(arguments.size()), argv.data(), Brivel::contentPackPresent);
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(game.player);
        frames = game.player->frames;
        clicked = game.player->clicked;
    }
    // The way out of a closed window: the background's reminder, and the profile the shutdown saved.
    const bool background = !readText(data.path() / "notifications.jsonl").empty();
    const bool saved = std::filesystem::exists(data.path() / Brivel::PlayerRecordFile::kSaveFileName);
    const bool early = frames < kFrameLimit - 1;
    if (status == 0 && clicked && early && background && saved) return 0;
    std::fprintf(stderr, "status %d, clicked %d, frames %d, background %d, saved %d\n", status, clicked, frames,
                 background, saved);
    return 1;
}

}  // namespace

// The program as a player ends it: Escape on the main menu, then Confirm on "Quit Game?". The run
// ends at once, through the way out of a closed window, with status 0.
TEST(StartupProgramDeathTest, EscapeAndConfirmOnTheMainMenuEndTheProgramWithStatusZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(testsupport::exitAfterQuittingSdl(quitFromTheMainMenu()), testing::ExitedWithCode(0), "");
}
