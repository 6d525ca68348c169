#pragma once

// Receiver of a scroll layer's touches (the playfield world). Points are in the board's
// unturned window, truncated to whole points.
class CCTouchScrollDelegate {
public:
    virtual ~CCTouchScrollDelegate() = default;
    virtual void onScrollTouchBegan(int x, int y) = 0;
    virtual void onScrollTouchEnded(int x, int y) = 0;
    // x is the finger's absolute x times the profile's scroll factor; y is 0.
    virtual void onScrollTouchMoved(int x, int y) = 0;
    // Factor on every drag step of the content.
    virtual float getScrollSpeedFactor() = 0;
};
