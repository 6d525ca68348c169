#pragma once

#include "engine/core/CCLayer.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/screens/slotmachine/GamblingReel.h"

#include <array>
#include <string>

class BVScrollLabelTTF;
class ClipLayer;
class CCMenuItemSingleImage;

namespace engine2d {
class CCLabelTTF;
class CCMenu;
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

class LabelTTF16Bit;

// The result screen's prize draw: a three-reel slot machine. A spin costs one of the profile's
// spins ("Convert" buys one for 50 coins); Start spends it, draws the prize and pays it in one
// step, saved at once; the reels then turn and all three stop on the prize (or on three symbols
// that do not all match), where its text and flourish show it and the coin count catches up.
// Closing hands the input back to the result screen.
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
    const GamblingReel& reel(int index) const { return reels[static_cast<std::size_t>(index)]; }
    engine2d::extension::CCArmature* getAwardArmature() const { return awardArmature; }
    BVScrollLabelTTF* getPrizeLabel() const { return prizeLabel; }
    CCMenuItemSingleImage* getStartButton() const { return startButton; }
    engine2d::CCMenu* getMenu() const { return menu; }
    bool isTalkShown() const { return talkShown; }
    LabelTTF16Bit* getCoinsLabel() const { return coinsLabel; }
    LabelTTF16Bit* getSpinsLabel() const { return spinsLabel; }
    engine2d::CCLabelTTF* getCostLabel() const { return costLabel; }
    engine2d::CCSprite* getCoinsPlate() const { return coinsPlate; }
    engine2d::CCSprite* getSpinsPlate() const { return spinsPlate; }
    engine2d::CCSprite* getPriceTag() const { return priceTag; }
    engine2d::CCSprite* getPrizeStrip() const { return prizeStrip; }
    bool isPrizeScrolling() const { return prizeScrolls; }

private:
    void buildBoard();
    void buildButtons();
    void buildReels();
    void buildLabels();
    void placeLamps(int step);
    void countSpin();
    void finishSpin();
    // The prize text in its strip: still when it fits the window, else scrolling round.
    void showPrizeText(const std::string& text);
    void scrollPrizeText(float dt);
    // A point of the board, given in the board picture's unscaled units from its lower left.
    engine2d::CCPoint onBoard(float x, float y) const;
    void onAwardMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* name);

    CCMenuItemSingleImage* startButton = nullptr;
    BVScrollLabelTTF* prizeLabel = nullptr;
    engine2d::CCMenu* menu = nullptr;
    LabelTTF16Bit* spinsLabel = nullptr;
    LabelTTF16Bit* coinsLabel = nullptr;
    engine2d::CCLabelTTF* costLabel = nullptr;
    engine2d::CCSprite* coinsPlate = nullptr;  // children, like every piece above
    engine2d::CCSprite* spinsPlate = nullptr;
    engine2d::CCSprite* priceTag = nullptr;
    engine2d::CCSprite* prizeStrip = nullptr;
    bool prizeScrolls = false;
    std::array<GamblingReel, 3> reels;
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
    int pendingPrize = -1;  // the prize of the spin under way, paid as it started
    int shownCoins = -1;    // the coins shown while the reels turn; -1: the profile's
};

}  // namespace Brivel
