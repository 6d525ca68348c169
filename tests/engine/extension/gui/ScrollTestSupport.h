#pragma once

// Shared by the scrolling panel tests: a running UI layer whose update is scheduled, touches
// driven between stepped frames, and a target that logs the panels' own events.

#include "engine/core/CCDirector.h"
#include "tests/engine/extension/gui/WidgetTestSupport.h"

#include <cmath>
#include <string>

namespace widgettest {

// Target of the panels' listeners: logs "<sender> <event>".
class PanelEvents : public engine2d::CCObject {
public:
    explicit PanelEvents(Log* log) : log_(log) {}

    void top(engine2d::CCObject* sender) { note(sender, "top"); }
    void bottom(engine2d::CCObject* sender) { note(sender, "bottom"); }
    void left(engine2d::CCObject* sender) { note(sender, "left"); }
    void right(engine2d::CCObject* sender) { note(sender, "right"); }
    void berth(engine2d::CCObject* sender) { note(sender, "berth"); }
    void bounce(engine2d::CCObject* sender) { note(sender, "bounce"); }
    void bounceOver(engine2d::CCObject* sender) { note(sender, "bounce over"); }
    void turned(engine2d::CCObject* sender) { note(sender, "turned"); }

    // Runs after the event is logged.
    std::function<void(engine2d::extension::UIWidget*)> reaction;

private:
    void note(engine2d::CCObject* sender, const char* event) {
        auto* widget = static_cast<engine2d::extension::UIWidget*>(sender);
        log_->push_back(std::string(widget->getName()) + " " + event);
        if (reaction) reaction(widget);
    }

    Log* log_;
};

// A UI stage whose layer is updated every frame, with the 2D projection so touch points come
// back from the view exactly.
class ScrollStage : public UIStage {
protected:
    void SetUp() override {
        UIStage::SetUp();
        director->setProjection(engine2d::kCCDirectorProjection2D);
        layer->scheduleUpdate();
        frame();
    }
    void TearDown() override {
        UIStage::TearDown();
        director->setProjection(engine2d::kCCDirectorProjectionDefault);
    }

    // A drag from `from` to `to` in `steps` equal moves, one frame of `seconds` before each;
    // the finger stays down.
    void drag(const engine2d::CCPoint& from, const engine2d::CCPoint& to, int steps = 1,
              double seconds = kFrameSeconds) {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            frame(seconds);
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            move(from + (to - from) * t);
        }
    }
    // Frames until `done` holds, at most `limit`; the number of frames run.
    template <class Done>
    int framesUntil(Done done, int limit = 600) {
        int frames = 0;
        while (!done() && frames < limit) {
            frame();
            ++frames;
        }
        return frames;
    }

    Log events;
    PanelEvents panelEvents{&events};
};

inline bool nearPoint(const engine2d::CCPoint& a, const engine2d::CCPoint& b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace widgettest
