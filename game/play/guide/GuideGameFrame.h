#pragma once

#include "game/play/hud/SingleGameFrame.h"

namespace Brivel {

// The HUD while the tutorial guide runs. Its item buttons belong to the tutorial world, which
// enables them one at a time and points at them: they start disabled showing 1, and each shows
// 0 and stays disabled after its one use. The HUD's pause and resume change nothing, and the
// pause button stays disabled for the whole round.
class GuideGameFrame : public SingleGameFrame {
public:
    void createItemButtons() override;
    void refreshEyeCount() override {}
    void refreshClockCount() override {}
    void refreshBroomCount() override {}
    void pauseHud() override {}
    void resumeHud() override {}
    void onClockButton(engine2d::CCObject* sender) override;
    void onEyeButton(engine2d::CCObject* sender) override;
    void onBroomButton(engine2d::CCObject* sender) override;

    BVMenu* getItemMenu(Item kind) const;

private:
    bool roundTakesPress() const;
};

}  // namespace Brivel
