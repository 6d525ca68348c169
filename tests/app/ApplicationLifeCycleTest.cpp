/*
 * Checks that ApplicationLifeCycle turns window changes (focus lost or gained, minimised,
 * restored, closed) into AppController calls in the expected order, each only once. A controller
 * that records each call as a word stands in for the real one. Each table case starts a fresh life
 * cycle, applies its steps through member pointers and compares the whole recorded list. The
 * second test checks what isActive and isInBackground report after a minimise and a restore.
 */
#include "app/sdl/AppController.h"
#include "app/sdl/ApplicationLifeCycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using app::AppController;
using app::ApplicationLifeCycle;

namespace {

// Records the life-cycle events instead of passing them on.
class RecordingController : public AppController {
public:
    void applicationWillResignActive() override { events.push_back("resign"); }
    void applicationDidBecomeActive() override { events.push_back("active"); }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    void applicationWillTerminate() override { events.push_back("terminate"); }
    void applicationDidReceiveMemoryWarning() override { events.push_back("memory"); }

    // Calls in arrival order; each test compares the whole list, so order and count both matter.
    std::vector<std::string> events;
};

using Step = void (ApplicationLifeCycle::*)();

}  // namespace

TEST(ApplicationLifeCycle, WindowChangesArriveInThePhonesOrderEachOnce) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    // "focus lost twice" expects a single "resign", so repeats are dropped; "focus back while
    // minimised" expects all four events, so a focus gain from the background also passes through
    // "foreground"; "restored while active" expects nothing.
    const Case cases[] = {
        {"focus lost twice", {&ApplicationLifeCycle::focusLost, &ApplicationLifeCycle::focusLost},
         {"resign"}},
        {"minimised straight away", {&ApplicationLifeCycle::minimized}, {"resign", "background"}},
        {"minimised and restored",
         {&ApplicationLifeCycle::focusLost, &ApplicationLifeCycle::minimized,
          &ApplicationLifeCycle::restored, &ApplicationLifeCycle::focusGained},
         {"resign", "background", "foreground", "active"}},
        {"focus back while minimised",
         {&ApplicationLifeCycle::minimized, &ApplicationLifeCycle::focusGained},
         {"resign", "background", "foreground", "active"}},
        {"focus back", {&ApplicationLifeCycle::focusLost, &ApplicationLifeCycle::focusGained},
         {"resign", "active"}},
        {"restored while active", {&ApplicationLifeCycle::restored}, {}},
        {"closed", {&ApplicationLifeCycle::closed}, {"resign", "background", "terminate"}},
        {"closed while minimised",
         {&ApplicationLifeCycle::minimized, &ApplicationLifeCycle::closed},
         {"resign", "background", "terminate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller and life cycle for each case, so no state carries from one case to the
        // next.
        RecordingController controller;
        ApplicationLifeCycle lifeCycle(controller);
        EXPECT_TRUE(lifeCycle.isActive());
        // Calls the member function each pointer names, in table order.
        for (const Step step : c.steps) (lifeCycle.*step)();
        EXPECT_EQ(controller.events, c.events);
    }
}

TEST(ApplicationLifeCycle, ReportsWhereTheApplicationIs) {
    RecordingController controller;
    ApplicationLifeCycle lifeCycle(controller);
    lifeCycle.minimized();
    EXPECT_FALSE(lifeCycle.isActive());
    EXPECT_TRUE(lifeCycle.isInBackground());
    lifeCycle.restored();
    EXPECT_TRUE(lifeCycle.isActive());
    EXPECT_FALSE(lifeCycle.isInBackground());
}
