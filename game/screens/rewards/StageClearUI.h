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
// medal, then an experience bar that gains the clear's experience; Confirm grants the rewards
// (times the medal grade), moves the story to the next big level and leaves for big-level
// select. The experience is added to the profile once: when the bar passes a level, at that
// moment (so the level-up module it opens rewards the new level), otherwise at Confirm. Built
// with new and handed to showModule in the replacing mode. Main thread only.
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
    float barLeft = 0;
    float barFill = 0;
    float expStep = 0;
    float barStep = 0;
    bool levelUpShown = false;
    bool expGranted = false;  // the clear's experience is in the profile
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
    void showLevelUp();
    void grantRewardsAndLeave();
};

}  // namespace Brivel
