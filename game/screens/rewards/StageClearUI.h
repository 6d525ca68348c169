#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/ui/ModuleUI.h"

#include <array>

namespace engine2d {
class CCParticleSystemQuad;
class CCSprite;
namespace extension {
class CCArmature;
class UIImageView;
class UILoadingBar;
}  // namespace extension
}  // namespace engine2d

class UIAdjustLabelAltasHelper;

namespace Brivel {

class MyUIButton;

// The celebration of a cleared big level: a score bar that ends in a copper, silver or golden
// medal, then an experience bar that gains the clear's experience; Confirm leaves for big-level
// select, which plays the unlock. The clear is paid whole as it opens: its experience, its
// rewards (times the medal grade), the next big level opened and the move to it, so whatever
// moment the process ends at, the profile has them once (the opener saves them). The bars only show it; the level-up the
// experience owes opens when the bar passes the level, or at the first Confirm. Built with new
// and handed to showModule in the replacing mode. Main thread only.
class StageClearUI : public ModuleUI, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    static constexpr float kFullScore = 110;  // fills the score bar and earns gold
    // 1 copper below 80, 2 silver below 110, 3 gold.
    static int medalGrade(float score);

    explicit StageClearUI(int score);

    void update(float dt) override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void setWidgetsEnabled(bool enabled) override;
    void onShown() override;
    using engine2d::CCLayer::init;
    virtual bool init(int clearScore);

    void onConfirm(engine2d::CCObject* sender);
    void onShare(engine2d::CCObject* sender);
    void onWritingMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType eventType,
                           const char* movementName);

    engine2d::CCSprite* panel = nullptr;
    engine2d::extension::UIImageView* medalPicture = nullptr;
    MyUIButton* confirmButton = nullptr;  // owned by its layer
    MyUIButton* shareButton = nullptr;
    engine2d::CCSprite* characterPicture = nullptr;
    engine2d::extension::UILoadingBar* scoreBar = nullptr;
    engine2d::extension::UILoadingBar* expBar = nullptr;
    UIAdjustLabelAltasHelper* itemAmountLabel = nullptr;
    UIAdjustLabelAltasHelper* coinsLabel = nullptr;
    engine2d::extension::CCArmature* writingArmature = nullptr;
    engine2d::extension::UIImageView* lightRing = nullptr;
    engine2d::CCParticleSystemQuad* finishParticles = nullptr;
    engine2d::CCParticleSystemQuad* paperParticles = nullptr;
    engine2d::CCParticleSystemQuad* clearParticles = nullptr;
    std::array<engine2d::extension::CCArmature*, 4> stars{};
    float rewardExp = 0;
    int rewardItemKind = 0;  // a RewardItem
    int rewardItemAmount = 0;
    int rewardCoins = 0;
    int score = 0;
    int clearedBigLevel = 0;  // the big level the clear is for; the profile is on the next
    bool openedNextBigLevel = false;  // the clear opened the big level after it
    float barLeft = 0;
    float barFill = 0;
    float expStep = 0;
    float barStep = 0;
    bool levelUpShown = false;
    int levelsGained = 0;
    float shownExp = 0;
    float shownLevel = 0;
    float expLeft = 0;
    bool active = false;
    bool barPhase = false;
    bool expPhase = false;

private:
    void computeRewards();
    void buildBars(float panelScale);
    void showMedal();
    void onMedalShown();
    void addLastStar();
    void hideEffects();
    void grantClear();
    void showLevelUp();
    // Closes the clear and goes on to big-level select, which plays the unlock.
    void goToBigLevelSelect();
};

}  // namespace Brivel
