/*
 * Tests the path from platform touch ids and SDL events to an EGLTouchDelegate. A recording
 * delegate turns each delivered set into a Delivery of per-slot records, sorted by slot, with
 * design-point positions and retain counts. TouchSlots calls the shared CCEGLView's begin, move
 * and end handlers directly at a fixed pixel position and remembers every id it used, so TearDown
 * can cancel them all. SDLTouches feeds SDL events through the test EAGLView and afterwards resets
 * focus, keyboard and multi-touch state. Both fixtures install the recorder in SetUp and remove it
 * in TearDown, so deliveries come only from the running test.
 */
#include "engine/base/CCSet.h"
#include "engine/core/CCTouch.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"
#include "tests/engine/platform/PlatformTestView.h"
#include "tests/support/SdlEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine2d;
using namespace engine2d::platform;

namespace {

using namespace testsupport;

// Tags which of the four delegate callbacks produced a Delivery.
enum class Phase { Began, Moved, Ended, Cancelled };

// One touch as seen during the callback; slot is the touch's getID(), which the tests compare
// against engine slot numbers 0 to 4, not against platform ids.
struct TouchRecord {
    int slot;
    float x, y;          // design points
    float prevX, prevY;
    // Read from retainCount() inside the callback; the test of an ended touch expects 1, so the
    // delivered set is its only holder.
    unsigned references;  // while the delegate holds the set
};

struct Delivery {
    Phase phase;
    // Sorted in record, so expectations like {1, 3} do not depend on the set's iteration order.
    std::vector<TouchRecord> touches;  // by slot
};

class RecordingTouchDelegate : public EGLTouchDelegate {
public:
    void touchesBegan(CCSet* set, CCEvent* event) override { record(Phase::Began, set, event); }
    void touchesMoved(CCSet* set, CCEvent* event) override { record(Phase::Moved, set, event); }
    void touchesEnded(CCSet* set, CCEvent* event) override { record(Phase::Ended, set, event); }
    void touchesCancelled(CCSet* set, CCEvent* event) override {
        record(Phase::Cancelled, set, event);
    }

    std::vector<Delivery> deliveries;

private:
    // Every value is copied during the callback, because the retain count only means something
    // while the delegate still holds the set; the view is expected to pass no event object.
    void record(Phase phase, CCSet* touches, CCEvent* event) {
        EXPECT_EQ(event, nullptr);
        Delivery delivery{phase, {}};
        // Every object in the set is treated as a CCTouch.
        for (CCObject* object : *touches) {
            auto* touch = static_cast<CCTouch*>(object);
            const CCPoint point = touch->getLocationInView();
            const CCPoint previous = touch->getPreviousLocationInView();
            delivery.touches.push_back(
                {touch->getID(), point.x, point.y, previous.x, previous.y, touch->retainCount()});
        }
        std::sort(delivery.touches.begin(), delivery.touches.end(),
                  [](const TouchRecord& a, const TouchRecord& b) { return a.slot < b.slot; });
        deliveries.push_back(delivery);
    }
};

// Gives the slot list of one delivery, in sorted order, for comparison against an expected vector.
std::vector<int> slotsOf(const Delivery& delivery) {
    std::vector<int> slots;
    for (const TouchRecord& touch : delivery.touches) slots.push_back(touch.slot);
    return slots;
}

// Touches straight into the engine's view: one platform id per finger, at a pixel position.
class TouchSlots : public ::testing::Test {
protected:
    // testView() is called only for its effect on the view; its result is not needed here.
    void SetUp() override {
        testView();
        CCEGLView::sharedOpenGLView()->setTouchDelegate(&recorder);
    }
    // Cancels every id the test used at position zero; the count and all three arrays have
    // used.size() entries, so they match.
    void TearDown() override {
        // The slots are shared by the whole program: leave none taken.
        CCEGLView::sharedOpenGLView()->handleTouchesCancel(static_cast<int>(used.size()),
                                                           used.data(), zeros().data(),
                                                           zeros().data());
        // Cleared after the cancel, so the cancel's delivery goes to this fixture's recorder.
        CCEGLView::sharedOpenGLView()->setTouchDelegate(nullptr);
    }

    // Each helper sends all of its ids in one call, every one at pixel (100, 50).
    void begin(std::vector<int> ids) { call(&CCEGLViewProtocol::handleTouchesBegin, ids); }
    void move(std::vector<int> ids) { call(&CCEGLViewProtocol::handleTouchesMove, ids); }
    void end(std::vector<int> ids) { call(&CCEGLViewProtocol::handleTouchesEnd, ids); }

    std::vector<float> zeros() const { return std::vector<float>(used.size(), 0.0f); }

    RecordingTouchDelegate recorder;
    // Every id passed through call, without duplicates; a test that calls the view's handlers
    // itself must push its id here so TearDown frees the slot.
    std::vector<int> used;

private:
    using Handler = void (CCEGLViewProtocol::*)(int, const int[], const float[], const float[]);
    // Records the ids before calling the handler through the member pointer, so even ids the view
    // ignores are cancelled at TearDown.
    void call(Handler handler, const std::vector<int>& ids) {
        for (int id : ids) {
            if (std::find(used.begin(), used.end(), id) == used.end()) used.push_back(id);
        }
        std::vector<float> xs(ids.size(), 100.0f), ys(ids.size(), 50.0f);
        (CCEGLView::sharedOpenGLView()->*handler)(static_cast<int>(ids.size()), ids.data(),
                                                   xs.data(), ys.data());
    }
};

// SDL events through the platform view.
class SDLTouches : public ::testing::Test {
protected:
    // The window id is kept so tests can build events for this window and, with windowId + 100,
    // for a window that is not this one.
    void SetUp() override {
        view = &testView();
        windowId = SDL_GetWindowID(view->window());
        CCEGLView::sharedOpenGLView()->setTouchDelegate(&recorder);
    }
    // Undoes what a test may have changed: open touches, the shown keyboard, the listener,
    // multi-touch, and the delegate.
    void TearDown() override {
        SDL_Event focusLost{};
        focusLost.window.type = SDL_WINDOWEVENT;
        focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        focusLost.window.windowID = windowId;
        view->handleEvent(focusLost);  // cancels whatever a test left down
        view->resignFirstResponder();
        view->setKeyboardListener(nullptr);
        view->setMultipleTouchEnabled(false);
        CCEGLView::sharedOpenGLView()->setTouchDelegate(nullptr);
    }

    // The phase of every delivery, in arrival order.
    std::vector<Phase> phases() const {
        std::vector<Phase> result;
        for (const Delivery& delivery : recorder.deliveries) result.push_back(delivery.phase);
        return result;
    }

    EAGLView* view = nullptr;
    Uint32 windowId = 0;
    RecordingTouchDelegate recorder;
};

}  // namespace

// Ids 101 to 105 take slots 0 to 4 in order and 106 gets none, so it is dropped from begin and
// move alike. Ending 104 and 102 frees slots 3 and 1; the next begin takes the lowest free slot,
// 1, and the one after takes 3.
TEST_F(TouchSlots, SixthFingerIsIgnoredAndAFreedSlotIsReusedLowestFirst) {
    begin({101, 102, 103, 104, 105, 106});
    ASSERT_EQ(recorder.deliveries.size(), 1u);
    EXPECT_EQ(slotsOf(recorder.deliveries[0]), (std::vector<int>{0, 1, 2, 3, 4}));

    move({101, 102, 103, 104, 105, 106});
    EXPECT_EQ(slotsOf(recorder.deliveries.back()), (std::vector<int>{0, 1, 2, 3, 4}));

    end({106});  // never had a slot
    EXPECT_TRUE(recorder.deliveries.back().touches.empty());

    // 102 held slot 1 and 104 slot 3; after sorting, the set reads {1, 3}.
    end({104, 102});
    EXPECT_EQ(slotsOf(recorder.deliveries.back()), (std::vector<int>{1, 3}));
    begin({107});
    EXPECT_EQ(slotsOf(recorder.deliveries.back()), (std::vector<int>{1}));
    begin({108});
    EXPECT_EQ(slotsOf(recorder.deliveries.back()), (std::vector<int>{3}));
}

// Unlike a move of unknown ids, an end still calls touchesEnded, with an empty set.
TEST_F(TouchSlots, EndWithUnknownIdsStillReportsAnEmptySet) {
    end({901, 902});
    ASSERT_EQ(recorder.deliveries.size(), 1u);
    EXPECT_EQ(recorder.deliveries[0].phase, Phase::Ended);
    EXPECT_TRUE(recorder.deliveries[0].touches.empty());
}

// A move of an id that is not down, and a second begin of an id already down, each deliver
// nothing, so only the first begin arrives.
TEST_F(TouchSlots, MovesOfUnknownIdsAndRepeatedBeginsDeliverNothing) {
    move({901});
    begin({201});
    begin({201});
    ASSERT_EQ(recorder.deliveries.size(), 1u);
    EXPECT_EQ(recorder.deliveries[0].phase, Phase::Began);
}

TEST_F(TouchSlots, EndedTouchIsHeldOnlyByTheDeliveredSet) {
    begin({301});
    end({301});
    ASSERT_EQ(recorder.deliveries.size(), 2u);
    EXPECT_EQ(recorder.deliveries[1].touches.at(0).references, 1u);
}

// In show-all mode the scale is the smaller of 960/480 = 2 and 640/360 = 1.7778. The content is
// then 853.33 pixels wide, centred with (960 - 853.33) / 2 = 53.33 on each side, and exactly 640
// high, so y has no offset. Pixel x 53.33 + 177.78 therefore maps back to design x 100.
TEST_F(TouchSlots, PositionsBecomeDesignPointsThroughTheViewport) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // 960x640 surface, 480x360 design, show all: scale 1.7778, viewport x from 53.33.
    view->setDesignResolutionSize(480, 360, kResolutionShowAll);
    const int id = 401;
    // This test calls the view directly, so it records the id for TearDown's cancel itself.
    used.push_back(id);
    const float x0 = 53.3333f + 1.7778f * 100, y0 = 1.7778f * 60;
    const float x1 = 53.3333f + 1.7778f * 200, y1 = 1.7778f * 90;
    view->handleTouchesBegin(1, &id, &x0, &y0);
    view->handleTouchesMove(1, &id, &x1, &y1);
    // Puts the resolution back to a scale of 1 before the checks; the recorder already holds
    // copied positions, so the checks are unaffected.
    view->setDesignResolutionSize(960, 640, kResolutionExactFit);

    ASSERT_EQ(recorder.deliveries.size(), 2u);
    const TouchRecord& moved = recorder.deliveries[1].touches.at(0);
    EXPECT_NEAR(moved.x, 200, 0.01);
    EXPECT_NEAR(moved.y, 90, 0.01);
    EXPECT_NEAR(moved.prevX, 100, 0.01);
    EXPECT_NEAR(moved.prevY, 60, 0.01);
}

// Press, motion and release of the left button map to Began, Moved and Ended; a motion with no
// button down delivers nothing.
TEST_F(SDLTouches, MousePressMoveReleaseIsOneTouchInSurfacePixels) {
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 100, 50));
    view->handleEvent(mouseMotion(windowId, 120, 60));
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, windowId, 130, 70));
    view->handleEvent(mouseMotion(windowId, 140, 80));  // button up: no touch

    EXPECT_EQ(phases(), (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Ended}));
    const TouchRecord& ended = recorder.deliveries[2].touches.at(0);
    EXPECT_FLOAT_EQ(ended.x, 130);  // the window is the surface; scale 1, viewport 0
    EXPECT_FLOAT_EQ(ended.y, 70);
}

// handleEvent returns false for the right button, for another window's id and for a key event, and
// none of them reaches the delegate.
TEST_F(SDLTouches, OnlyLeftButtonOfOwnWindowIsATouch) {
    const Uint8 right = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 1, 1, right)));
    EXPECT_FALSE(view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId + 100, 1, 1)));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(view->handleEvent(key));
    EXPECT_TRUE(recorder.deliveries.empty());
}

// Finger positions are fractions of the surface: 0.5 and 0.25 become pixel (480, 160), which also
// reads as design points at scale 1. The first finger takes slot 0 and the second slot 1, so
// lifting finger 1 ends slot 0.
TEST_F(SDLTouches, FingersAreScaledToTheSurfaceAndCountSeparately) {
    view->setMultipleTouchEnabled(true);
    view->handleEvent(finger(SDL_FINGERDOWN, windowId, 1, 0.5f, 0.25f));
    view->handleEvent(finger(SDL_FINGERDOWN, windowId, 2, 0.1f, 0.1f));
    view->handleEvent(finger(SDL_FINGERUP, windowId, 1, 0.5f, 0.5f));

    ASSERT_EQ(phases(), (std::vector<Phase>{Phase::Began, Phase::Began, Phase::Ended}));
    const TouchRecord& first = recorder.deliveries[0].touches.at(0);
    EXPECT_FLOAT_EQ(first.x, 480);
    EXPECT_FLOAT_EQ(first.y, 160);
    EXPECT_EQ(recorder.deliveries[1].touches.at(0).slot, 1);
    EXPECT_EQ(recorder.deliveries[2].touches.at(0).slot, 0);
}

// With multi-touch off, finger 2 goes down while finger 1 holds the touch and gets nothing. Its
// later motion and lift stay ignored even after finger 1 is gone, while a new mouse press begins
// normally.
TEST_F(SDLTouches, WithMultiTouchOffALaterFingerIsIgnoredForItsWholeLife) {
    view->handleEvent(finger(SDL_FINGERDOWN, windowId, 1, 0.5f, 0.5f));
    view->handleEvent(finger(SDL_FINGERDOWN, windowId, 2, 0.1f, 0.1f));
    view->handleEvent(finger(SDL_FINGERUP, windowId, 1, 0.5f, 0.5f));
    view->handleEvent(finger(SDL_FINGERMOTION, windowId, 2, 0.2f, 0.2f));
    view->handleEvent(finger(SDL_FINGERUP, windowId, 2, 0.2f, 0.2f));
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 5, 5));

    EXPECT_EQ(phases(), (std::vector<Phase>{Phase::Began, Phase::Ended, Phase::Began}));
}

// SDL_PushEvent returns 1 when the event is queued; the loop drains the whole queue into the view
// in order.
TEST_F(SDLTouches, EventsPushedThroughTheQueueArrive) {
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 10, 20);
    SDL_Event up = mouseButton(SDL_MOUSEBUTTONUP, windowId, 10, 20);
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    SDL_Event event;
    while (SDL_PollEvent(&event)) view->handleEvent(event);

    EXPECT_EQ(phases(), (std::vector<Phase>{Phase::Began, Phase::Ended}));
}

// Losing focus cancels the pressed touch, with one touch in the cancelled set. The later release
// then delivers nothing.
TEST_F(SDLTouches, LosingFocusCancelsTouchesDown) {
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 10, 20));
    SDL_Event focusLost{};
    focusLost.window.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focusLost.window.windowID = windowId;
    EXPECT_FALSE(view->handleEvent(focusLost));  // the application handles it too
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, windowId, 10, 20));

    EXPECT_EQ(phases(), (std::vector<Phase>{Phase::Began, Phase::Cancelled}));
    EXPECT_EQ(recorder.deliveries[1].touches.size(), 1u);
}

// Only the first ten touches of one call are looked at, and only five slots exist. Of the twelve,
// 1000 to 1004 get slots; 1005 to 1009 find none, and 1010 and 1011 are never looked at.
TEST_F(SDLTouches, TouchesBeyondTheTenthOfOneEventAreIgnored) {
    view->setMultipleTouchEnabled(true);
    std::vector<EAGLTouch> many;
    for (int i = 0; i < 12; ++i) many.push_back({1000 + i, 1.0f, 1.0f});
    view->touchesBegan(many);
    ASSERT_EQ(recorder.deliveries.size(), 1u);
    EXPECT_EQ(recorder.deliveries[0].touches.size(), 5u);  // five slots

    // The five touches down sit after ten unknown ids: beyond the tenth, so they stay down.
    std::vector<EAGLTouch> late;
    for (int i = 0; i < 10; ++i) late.push_back({2000 + i, 0, 0});
    for (int i = 0; i < 5; ++i) late.push_back({1000 + i, 0, 0});
    // The fifteen entries start with ten unknown ids, so 1000 to 1004 lie beyond the tenth and the
    // delivered set is empty.
    view->touchesEnded(late);
    EXPECT_TRUE(recorder.deliveries.back().touches.empty());

    view->touchesEnded(std::vector<EAGLTouch>(many.begin(), many.begin() + 5));
    EXPECT_EQ(recorder.deliveries.back().touches.size(), 5u);
    // The remaining seven never had a slot; ending them leaves nothing down.
    view->touchesEnded(std::vector<EAGLTouch>(many.begin() + 5, many.end()));
}

// Text input starts at once, but the keyboard only counts as shown once the touch in progress has
// ended, so its Moved and Ended still arrive. While it is shown, every later phase, including a
// cancel, delivers nothing.
TEST_F(SDLTouches, KeyboardShowsOnlyAfterTheCurrentTouchEndsAndThenBlocksEveryPhase) {
    std::vector<EAGLKeyboardNotification> notes;
    view->setKeyboardListener([&](const EAGLKeyboardNotification& note) { notes.push_back(note); });

    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 10, 10));
    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_FALSE(view->isKeyboardShown());  // the touch in progress still gets through
    view->handleEvent(mouseMotion(windowId, 12, 12));
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, windowId, 12, 12));
    EXPECT_TRUE(view->isKeyboardShown());

    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 20, 20));
    view->handleEvent(mouseMotion(windowId, 22, 22));
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, windowId, 22, 22));
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 30, 30));
    // The id was never down; the cancel is blocked either way.
    view->touchesCancelled({{9999, 0, 0}});
    EXPECT_EQ(phases(), (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Ended}));

    CCEGLView::sharedOpenGLView()->setIMEKeyboardState(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(view->isKeyboardShown());
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, windowId, 30, 30));  // began while shown
    view->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, windowId, 40, 40));
    // After hiding, a new press begins a touch again.
    EXPECT_EQ(phases().back(), Phase::Began);

    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].event, EAGLKeyboardEvent::WillShow);
    EXPECT_EQ(notes[1].event, EAGLKeyboardEvent::DidShow);
    EXPECT_EQ(notes[2].event, EAGLKeyboardEvent::WillHide);
    EXPECT_EQ(notes[3].event, EAGLKeyboardEvent::DidHide);
    // Portrait screen coordinates of a 480x320 landscape view: the keyboard rises from the
    // screen's left edge, 162 points deep.
    EXPECT_TRUE(notes[1].begin.equals(CCRect(-162, 0, 162, 480)));
    EXPECT_TRUE(notes[1].end.equals(CCRect(0, 0, 162, 480)));
    EXPECT_TRUE(notes[3].end.equals(CCRect(-162, 0, 162, 480)));
    EXPECT_TRUE(notes[1].frameSize.equals(CCSize(320, 480)));
}

// A second show or hide request returns true but sends no notifications: one show gives two
// notifications and one hide two more, so the counts are 2 and 4.
TEST_F(SDLTouches, KeyboardWithNoTouchDownShowsAtOnceAndRepeatedRequestsChangeNothing) {
    int notes = 0;
    view->setKeyboardListener([&](const EAGLKeyboardNotification&) { ++notes; });
    EXPECT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->isKeyboardShown());
    EXPECT_EQ(notes, 2);
    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_EQ(notes, 4);
}
