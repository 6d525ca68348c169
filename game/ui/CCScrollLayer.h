#pragma once

#include "engine/core/CCLayer.h"
#include "game/ui/CCTouchScrollDelegate.h"

// The playfield's horizontal drag-scroll window. The content is the layer itself (its content
// size, set by the owner), moved along x inside a window of viewSize; y stays 0. Every touch is
// claimed and reported to the delegate; a drag moves the content, at half rate past its start,
// never more than half a window past either end, and a release springs it back into range.
// As one half of the two-player screen (split screen) it takes only touches on its turned and
// scaled half, mapped back into its unturned window. Touches reach it at its touch priority,
// without swallowing, while it is on the stage.
class CCScrollLayer : public engine2d::CCLayer {
public:
    static constexpr float kSpringSeconds = 0.15f;

    // Autoreleased.
    static CCScrollLayer* create();
    // Scrolling on, split screen off; the content size stays zero (the layer's own init is not run).
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The module stack's top module sees the beginning touch first.
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    // Only stores the flag: the layer is registered while on the stage either way.
    void setTouchEnabled(bool enabled) override;
    void setViewSize(const engine2d::CCSize& size) { viewSize = size; }
    void setScrollEnabled(bool enabled) { scrollEnabled = enabled; }
    engine2d::CCPoint getScrollPosition() { return getPosition(); }
    // side: 0 the half at the screen's left edge, any other value the half ending at offset.
    void setSplitScreen(bool split, int side, float scale, float offset);
    // Animated: moves the content to the point over kSpringSeconds, unclamped. Otherwise the
    // point is a drag movement whose x is applied as the drag rules say.
    void scrollTo(const engine2d::CCPoint& point, bool animated);

    bool scrollEnabled = false;
    bool splitScreen = false;
    int splitSide = 0;
    float splitScale = 1.0f;     // scale of the half on the screen; not 0 while split
    float splitOffset = 0.0f;    // x of the owning world on the screen
    bool touchEnabled = true;
    engine2d::CCPoint lastTouchPoint;  // after the split-screen mapping
    engine2d::CCSize viewSize;
    CCTouchScrollDelegate* delegate = nullptr;  // not owned; written by the owner

private:
    // The touch's location in the board's window, or false when split screen is on and the
    // touch lies outside the half.
    bool locate(engine2d::CCTouch* touch, engine2d::CCPoint* point);
    float speedFactor();
    void springBack();
};
