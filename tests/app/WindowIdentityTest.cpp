#include "app/sdl/WindowIdentity.h"
#include "tests/support/ImageEncoders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceFixture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
using Window = std::unique_ptr<SDL_Window, WindowCloser>;

class WindowIdentityTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ResourceFixture::TearDown();
    }

    // A hidden window on whatever video driver the test runs with.
    static Window newWindow() { return Window(SDL_CreateWindow("", 0, 0, 64, 48, SDL_WINDOW_HIDDEN)); }
};

}  // namespace

// The desktop names the window after the game whatever the pack holds; the icon comes from the
// pack, and a pack without a usable one leaves the desktop's icon with one line saying why.
TEST_F(WindowIdentityTest, TheWindowIsNamedAndTakesThePacksIcon) {
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;  // none: no archive at all
        bool icon;
    };
    const Bytes translucent = encodeRgbaPng(2, 1, Bytes{255, 0, 0, 255, 0, 0, 255, 128});
    const Case cases[] = {
        {"no pack", {}, false},
        {"an icon", {{app::kWindowIconFile, translucent}}, true},
        {"a pack without the icon", {{"other.png", translucent}}, false},
        {"an icon that is no picture", {{app::kWindowIconFile, toBytes("not a picture")}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.entries.empty()) writeArchive(c.entries);
        const Window window = newWindow();
        ASSERT_NE(window, nullptr) << SDL_GetError();
        LogCapture log;
        EXPECT_EQ(app::presentWindowIdentity(window.get()), c.icon);
        EXPECT_STREQ(SDL_GetWindowTitle(window.get()), "Brivel");
        EXPECT_EQ(app::showsPackIcon(window.get()), c.icon);
        EXPECT_EQ(log.lines().size(), c.icon ? 0u : 1u) << log.text();
    }
}
