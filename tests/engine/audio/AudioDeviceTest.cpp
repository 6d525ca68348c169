// The output device: the sound effects and the music share it, and a machine without one says so
// in one line, once, however often sound is asked for. OpenAL Soft picks its backend and log level
// once per process, so the soundless machine is a fresh child process (a death test in
// "threadsafe" style re-executes this program for that test alone) that reports failed checks on
// stderr and exits with 1.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/engine/audio/MusicTestSupport.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace audio2d;
using engine2d::platform::PlatformSettings;
using musictest::TempDirectory;
using musictest::writeTone;

namespace {

TEST(AudioDevice, TheEffectsAndTheMusicMakeTheirContextsOnOneDeviceClosedWithTheLastOfThem) {
    TempDirectory dir;
    auto* effects = new CDSoundEngine();
    std::unique_ptr<MusicPlayer> music = MusicPlayer::create(writeTone(dir, "theme.wav"));
    ASSERT_TRUE(effects->functioning());
    ASSERT_NE(music, nullptr);
    const std::weak_ptr<AudioDevice> device = AudioDevice::output();
    ASSERT_FALSE(device.expired());
    EXPECT_EQ(alcGetContextsDevice(effects->openALContext()), device.lock()->get());

    effects->release();
    EXPECT_FALSE(device.expired());  // the music's context is on it
    music.reset();
    EXPECT_TRUE(device.expired());
}

// Standard output and error go to the end of a file while it lives.
class OutputToFile {
public:
    explicit OutputToFile(const std::string& path) {
        std::fflush(stdout);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~OutputToFile() {
        std::fflush(stdout);
        dup2(savedOut_, STDOUT_FILENO);
        dup2(savedError_, STDERR_FILENO);
        close(savedOut_);
        close(savedError_);
    }
    OutputToFile(const OutputToFile&) = delete;
    OutputToFile& operator=(const OutputToFile&) = delete;

private:
    int savedOut_ = dup(STDOUT_FILENO);
    int savedError_ = dup(STDERR_FILENO);
};

std::vector<std::string> linesOf(const std::string& path) {
    std::fflush(stdout);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct SoundlessCase {
    const char* name;
    const char* openALLogLevel;  // ALSOFT_LOGLEVEL; null for none
    bool reasonsShown;           // OpenAL Soft's and alsa-lib's own lines
};

// What a start (the effects loaded, the menu's music) and then a round start (the round's music,
// an effect) print on a machine whose OpenAL opens no device: ALSA is its only backend, and an
// empty ALSA configuration has no PCM, whatever sound card the machine has.
[[noreturn]] void startAndRoundWithoutDevice(const SoundlessCase& c, const std::string& resources) {
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", (resources + "/empty-alsa.conf").c_str(), 1);
    if (c.openALLogLevel != nullptr) {
        setenv("ALSOFT_LOGLEVEL", c.openALLogLevel, 1);
    } else {
        unsetenv("ALSOFT_LOGLEVEL");
    }
    const std::string output = resources + "/output.txt";
    std::vector<std::string> start;
    std::vector<std::string> all;
    {
        OutputToFile capture(output);
        SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
        audio->preloadEffect("sounds/hit.wav");
        audio->playBackgroundMusic("menu.wav", true);
        start = linesOf(output);
        audio->stopBackgroundMusic(false);
        audio->playBackgroundMusic("round.wav", true);
        audio->playEffect("sounds/hit.wav", false);
        all = linesOf(output);
        SimpleAudioEngine::end();
    }
    std::string failures;
    const auto expect = [&failures](bool ok, const char* what) {
        if (!ok) failures += std::string("failed: ") + what + "\n";
    };
    const auto ours = std::count_if(start.begin(), start.end(), [](const std::string& line) {
        return line.rfind("Engine2d: audio: no audio device opens", 0) == 0;
    });
    expect(ours == 1, "the start says once that there is no device");
    if (c.reasonsShown) {
        expect(start.size() > 1, "OpenAL Soft's and alsa-lib's reasons are shown");
    } else {
        expect(start.size() == 1, "nothing but that line");
    }
    expect(all.size() == start.size(), "the round start prints nothing: the device is not tried again");
    if (!failures.empty()) {
        for (const std::string& line : all) failures += "printed: " + line + "\n";
    }
    std::fputs(failures.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(failures.empty() ? 0 : 1);
}

TEST(AudioDeviceWithoutDevice, AStartSaysSoInOneLineAndARoundStartDoesNotTryAgain) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SoundlessCase cases[] = {
        {"quiet by default", nullptr, false},
        {"OpenAL Soft's log asked for", "1", true},
    };
    TempDirectory dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    writeTone(dir, "sounds/hit.wav", 0.05);
    writeTone(dir, "menu.wav");
    writeTone(dir, "round.wav");
    testsupport::writeFile(dir.path() / "empty-alsa.conf", "");
    const std::string resources = dir.str();
    const char* argv[] = {"test", "--resources", resources.c_str()};
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));
    for (const SoundlessCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(startAndRoundWithoutDevice(c, resources), ::testing::ExitedWithCode(0), "");
    }
    PlatformSettings::shared().reset();
}

}  // namespace
