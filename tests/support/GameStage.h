#pragma once

// The whole game booted in the test process, as `brivel --headless` runs it: the generated
// content pack, a fresh data directory for each test, the game's own application delegate
// launched through the platform shell (window, GL view, start-up, first scene), and frames
// stepped on a clock that moves only when the test moves it. Tests find nodes by tag, widget
// name or shown text, tap them through the director's touch dispatcher as a player would, read
// pixels back and write PNGs of the frame.

#include "engine/base/CCGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine2d {
class CCNode;
class CCScene;
namespace extension {
class UIWidget;
}
}  // namespace engine2d

// AddressSanitizer builds run the game several times slower.
#if defined(__SANITIZE_ADDRESS__)
#define BRIVEL_TEST_CHECKED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIVEL_TEST_CHECKED_MEMORY 1
#endif
#endif

namespace testsupport {

class GameStage : public ::testing::Test {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr unsigned kDrawnFrameEvery = 32;  // the stepped frames in between only tick

    // The content pack the build made.
    static std::filesystem::path packDirectory();
    // The data directory every game test of the program shares (the platform fixes the game's
    // data directory at its first use); emptied before each launch.
    static std::filesystem::path programDataDirectory();
    // Empties it: every test starts with no profile, settings or saved rounds. A directory lent
    // by a parent process (DataDirectoryEnvironment) is left as the parent made it.
    static void emptyProgramDataDirectory();

protected:
    GameStage();
    ~GameStage() override;

    // Launches the game; a test that wants a profile or settings of its own writes them into
    // dataDirectory() or passes options() first, then calls launch() itself (see autoLaunch).
    void SetUp() override;
    // Ends the game as the process end does (the delegate's destructor: shutdown, audio end).
    void TearDown() override;

    // Options given to the program's command line before the launch, after the pack and data
    // directory ("--device", "tablet" ...).
    std::vector<std::string> options;
    // False: SetUp only prepares the data directory, the test calls launch().
    bool autoLaunch = true;
    // Each device has a window and GL context of its own. A launch on another device than the
    // last leaves the last one's context first: what the engine and the armature extension hold
    // of it goes, as after a test.
    void launch();
    bool launched() const;
    // Ends the game as TearDown does (nothing when it is not running); the caches keep what
    // anything still holds, until the reset after the test.
    void quit();

    // Frames of kFrameSeconds; run() steps until `seconds` have passed.
    void frames(int count = 1);
    // One frame in this many is drawn; a test that reads no pixels on the way may draw fewer.
    unsigned drawnFrameEvery = kDrawnFrameEvery;
    // Called after every frame stepped, at the point a process's main loop would handle its next
    // event; it may throw to leave the test's road there.
    std::function<void()> afterEachFrame;
    // Called as a finger lifts, before the release is dispatched: what the release draws at
    // random may be seeded here.
    std::function<void()> beforeTouchEnds;
    void run(double seconds);
    // Frames until the predicate holds, at most `limit` seconds of game time; false if it never did.
    bool runUntil(const std::function<bool()>& done, double limit = 10.0);

    engine2d::CCScene* runningScene() const;
    // Depth-first in the running scene, the scene included; null when none.
    engine2d::CCNode* findNode(const std::function<bool(engine2d::CCNode*)>& match) const;
    engine2d::CCNode* findByTag(int tag) const;
    // A visible label (TTF, bitmap font or atlas) showing exactly the text.
    engine2d::CCNode* findText(const std::string& text) const;
    // A shown sprite (a button's picture too) showing the sprite frame of that name; null when
    // none does or the frame cache lacks the name.
    engine2d::CCNode* findPicture(const std::string& frameName) const;
    // The box of the talk frame on show (the dialogue box a player taps to go on), or null.
    engine2d::CCNode* findTalkBox() const;
    // A widget of the given name in any widget layer of the running scene.
    engine2d::extension::UIWidget* findWidget(const std::string& name) const;
    // Every node of the running scene that is shown (it and all its parents visible).
    static bool isShown(const engine2d::CCNode* node);

    // The centre of the node's box in design points (GL coordinates, origin bottom left).
    static engine2d::CCPoint centreOf(const engine2d::CCNode* node);
    // The box around the node's content in design points (GL coordinates), through every
    // transform above it.
    static engine2d::CCRect boxOf(const engine2d::CCNode* node);
    // Whether `inner` lies within `outer`, `slack` points to spare on each side.
    static bool boxInside(const engine2d::CCRect& inner, const engine2d::CCRect& outer, float slack = 0.5f);
    // Whether the two boxes share more than an edge.
    static bool boxesOverlap(const engine2d::CCRect& a, const engine2d::CCRect& b);
    // A finger pressed and released at the point (design points, GL coordinates), with one frame
    // after each phase, as the loop would deliver them.
    void tap(const engine2d::CCPoint& at);
    // Taps the centre of the node; fails the test when it is null.
    void tap(const engine2d::CCNode* node);
    // Taps meant for no node, said as such. tapAnywhere: the screen takes a touch wherever it
    // lands (a loading count, a talk or a guide waiting for a tap); it taps the screen's centre.
    // tapOnNothing: a corner where the screen shows nothing to hit, to show that such a tap does
    // nothing, or only closes what is open (a keyboard).
    enum class Corner { kBottomLeft, kTopLeft };
    void tapAnywhere();
    // The hero on the main menu, or null; and a tap on it, as the player opens the player panel:
    // at its feet, since the armature's box runs off its body.
    engine2d::CCNode* menuHero() const;
    void tapMenuHero();
    void tapOnNothing(Corner corner = Corner::kBottomLeft);
    // The point tapOnNothing taps: 5 points in from the corner.
    engine2d::CCPoint pointOnNothing(Corner corner = Corner::kBottomLeft) const;
    void down(const engine2d::CCPoint& at);
    void move(const engine2d::CCPoint& at);
    void up(const engine2d::CCPoint& at);
    // Keyboard text as the GL view hands it to the attached text field.
    void typeText(const std::string& text);
    void pressBackspace();

    // The design size of the device profile in force.
    engine2d::CCSize designSize() const;
    // Draws one frame and keeps it for pixelAt.
    void captureFrame();
    // RGBA of the last kept frame at a design point.
    std::array<std::uint8_t, 4> pixelAt(const engine2d::CCPoint& at) const;
    // Draws one frame and writes it as `name`.png into the screenshot folder (the environment
    // variable BRIVEL_SCREENSHOT_DIR, else build/screens of the test's working directory);
    // answers the path written.
    std::filesystem::path writePng(const std::string& name);

    std::filesystem::path dataDirectory() const;
    // The engine's log lines since the test began, "tag: message".
    std::vector<std::string> logLines;

private:
    struct Game;
    std::unique_ptr<Game> game_;
};

}  // namespace testsupport
