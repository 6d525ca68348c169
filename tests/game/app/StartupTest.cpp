#include "app/sdl/ApplicationMain.h"
#include "app/sdl/WindowIdentity.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDisplayLinkDirector.h"
#include "engine/core/CCScene.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/app/GameStartup.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/screens/AlertViewUI.h"
#include "game/screens/MainMenuState.h"
#include "game/ui/ModuleStack.h"
#include "tests/support/GameStage.h"
#include "tests/support/TestFiles.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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
