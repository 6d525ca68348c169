#pragma once

#include "game/foundation/PlayModes.h"
#include "game/play/effects/GameEffectDelegate.h"
#include "game/play/round/ThemeNames.h"
#include "game/ui/CCTouchLayer.h"

#include <string>
#include <vector>

namespace Brivel {

class GameLoadingDelegate;
class GameReadyCountEffect;

// The layer that opens a round: the theme's level background with loading content for the
// play mode while the world sets the level up, then a tap prompt; the first tap runs the
// 3-2-1 count on the ready-count board, whose end tells the delegate and removes the layer.
// Every touch is claimed, never swallowed, so the two layers of the two-player screen both
// take the same tap; taps before the level is loaded do nothing.
class GameLoadingLayer : public CCTouchLayer, public GameEffectDelegate {
public:
    // Any play mode with a world (not the bubble round's or the reserved one) and theme 1-7.
    // Autoreleased.
    static GameLoadingLayer* create(int mode, int theme);

    using CCTouchLayer::init;
    virtual bool init(int mode, int theme);

    // The target names of the round's first board (up to three; any may be empty).
    void setTargetNames(const std::vector<std::string>& names);
    // Kept for a world that is one half of the two-player screen; nothing depends on them.
    void setSplitScreen(bool split, int side, float scale, float worldX);
    // The level is set up: the loading content goes and taps are accepted. True does nothing.
    void onLevelLoaded(bool flag);

    void onEffectFinished(const std::string& name) override;

    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    GameLoadingDelegate* delegate = nullptr;  // not owned; the world sets it after create

    int getMode() const { return mode_; }
    int getTheme() const { return theme_; }
    int getTapCount() const { return tapCount_; }
    bool isAcceptingTaps() const { return acceptingTaps_; }
    GameReadyCountEffect* getReadyCount() const { return readyCount_; }
    engine2d::CCNode* getLoadingContent() const { return loadingContent_; }
    engine2d::CCNode* getTapPrompt() const { return tapPrompt_; }

private:
    void addLoadingContent();
    engine2d::CCNode* createTitleContent() const;
    engine2d::CCNode* createBossContent() const;
    void addBackground();
    void showTapPrompt();
    void playCountSound();

    int mode_ = kStoryMode;
    engine2d::CCNode* tapPrompt_ = nullptr;  // child; null until shown and after the first tap
    int tapCount_ = 0;                       // taps since taps were accepted
    bool acceptingTaps_ = false;
    int theme_ = 1;
    GameReadyCountEffect* readyCount_ = nullptr;  // child
    engine2d::CCNode* loadingContent_ = nullptr;  // child; null in modes without it and once loaded
    bool splitScreen_ = false;
    int splitSide_ = 0;
    float splitScale_ = 1.0f;
    float worldX_ = 0.0f;
};

}  // namespace Brivel
