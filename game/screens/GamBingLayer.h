#pragma once

#include "engine/core/CCLayer.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/screens/GamblingReel.h"

#include <array>
#include <memory>

class BVScrollLabelTTF;
class ClipLayer;
class CCMenuItemSingleImage;

namespace engine2d {
class CCMenu;
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

class LabelTTF16Bit;

// The result screen's prize draw: a three-reel slot machine. A spin costs one of the profile's
// spins ("Convert" buys one for 50 coins); its prize is drawn before the reels turn, all three
// stop on it (or on three symbols that do not all match), and the prize is granted when they
// stop. Closing hands the input back to the result screen.
class GamBingLayer : public engine2d::CCLayer, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    static constexpr int kConvertPrice = 50;

    static GamBingLayer* create();
    ~GamBingLayer() override;

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;

    void onClose(engine2d::CCObject* sender);
    void onConvert(engine2d::CCObject* sender);
    void onStart(engine2d::CCObject* sender);
    void refreshCounts();

    // Test access.
    bool isSpinning() const { return spinning; }
    int getPendingPrize() const { return pendingPrize; }
    const GamblingReel& reel(int index) const { return *reels[static_cast<std::size_t>(index)]; }
    engine2d::extension::CCArmature* getAwardArmature() const { return awardArmature; }
    BVScrollLabelTTF* getPrizeLabel() const { return prizeLabel; }
    CCMenuItemSingleImage* getStartButton() const { return startButton; }
    engine2d::CCMenu* getMenu() const { return menu; }
    bool isTalkShown() const { return talkShown; }

private:
    void buildBoard();
    void buildButtons();
    void buildReels();
    void buildLabels();
    void placeLamps(int step);
    void countSpin();
    void finishSpin();
    void scrollPrizeText(float dt);
    void onAwardMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* name);

    CCMenuItemSingleImage* startButton = nullptr;
    BVScrollLabelTTF* prizeLabel = nullptr;
    engine2d::CCMenu* menu = nullptr;
    LabelTTF16Bit* spinsLabel = nullptr;
    LabelTTF16Bit* coinsLabel = nullptr;
    std::array<std::unique_ptr<GamblingReel>, 3> reels;
    ClipLayer* reelWindow = nullptr;
    engine2d::extension::CCArmature* awardArmature = nullptr;
    engine2d::CCLayer* talkLayer = nullptr;
    bool talkShown = false;
    float prizeScrollWidth = 0.0f;
    bool spinning = false;
    std::array<engine2d::CCSprite*, 2> litLamps{};
    float lampTime = 0.0f;
    int lampStep = 1;
    engine2d::CCSize boardSize;
    int pendingPrize = -1;  // the drawn prize of the spin under way
};

}  // namespace Brivel
