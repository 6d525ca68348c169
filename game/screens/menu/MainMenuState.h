#pragma once

#include "engine/base/CCRetained.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/play/effects/GameEffectDelegate.h"
#include "game/screens/menu/RoleDelegate.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/ui/StateEnableModuleUI.h"

namespace engine2d {
class CCMenu;
class CCScene;
class CCSprite;
}  // namespace engine2d

namespace Brivel {

class GameSettingTeamEffect;
class LabelTTF16Bit;
class StartMenuEffect;

// The start screen: a start panel (title, role, aircraft; Store, Story Game, VS Game and the
// settings button) between two side panels that slide in, settings on the left and versus on
// the right. The whole menu layer moves; the side panels lie at -W and +W within it.
class MainMenuState : public StateEnableModuleUI,
                      public RoleDelegate,
                      public GameEffectDelegate,
                      public AlertViewDelegate,
                      public PlayerRecordDelegate {
public:
    static constexpr int kTag = 200;  // the scene's and the menu layer's

    enum Panel { kStartPanel = 0, kSettingsPanel = 1, kVersusPanel = 2 };

    // Applies the device's screen profile again (a round replaces it with its playfield one)
    // and answers a new scene holding a new menu.
    static engine2d::CCScene* scene();
    static MainMenuState* create();
    // Leaves the profile's listeners, also when its init failed half way.
    ~MainMenuState() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void keyBackClicked() override;

    void enableStateInput() override;
    void disableStateInput() override;
    void alertConfirmed(void* context, int tag) override;
    void alertCancelled(void* context, int tag) override;
    void onRecordChanged(int changeKind) override;
    void onRoleTouched(bool began) override;
    void onEffectFinished(const std::string& name) override;

    // Button actions.
    void onStoreClicked(engine2d::CCObject* sender);
    void onStoryClicked(engine2d::CCObject* sender);
    void onVersusClicked(engine2d::CCObject* sender);
    void onSettingsClicked(engine2d::CCObject* sender);
    void onSettingsBackClicked(engine2d::CCObject* sender);
    void onVersusBackClicked(engine2d::CCObject* sender);
    void onSoundToggled(engine2d::CCObject* sender);
    void onMusicToggled(engine2d::CCObject* sender);
    void onLanguageClicked(engine2d::CCObject* sender);
    void onCreditsClicked(engine2d::CCObject* sender);
    void onMemoryClicked(engine2d::CCObject* sender);
    void onFeedbackClicked(engine2d::CCObject* sender);
    void onDoublePlayClicked();
    void onOnlineClicked();
    void onGameCenterClicked();

    int currentPanel() const { return panel_; }
    StartMenuEffect* startEffect() const { return startEffect_; }
    GameSettingTeamEffect* creditsPanel() const { return creditsPanel_; }

private:
    enum VersusButton { kDoublePlay = 0, kOnline = 1, kGameCenter = 2 };

    bool buildPanels();
    void buildSettingsPanel();
    void buildVersusPanel();
    bool buildStartPanel();
    engine2d::CCNode* createVersusButton(int kind);
    void slideTo(Panel panel, float byX, float spaceX);
    void animateLanguageFlag();
    // A one-button prompt of the table, centred at x on the screen the panel shows.
    void showNotice(int tag, const char* message, float x);
    // Leaving the menu: every child goes before the scene switch.
    void leaveFor(engine2d::CCScene* next);
    void setMenusEnabled(bool enabled);
    void pressVersusButton(const engine2d::CCPoint& location);
    void releaseVersusButton();

    StartMenuEffect* startEffect_ = nullptr;
    float backgroundScaleX_ = 1.0f;
    float backgroundScaleY_ = 1.0f;
    bool inputBlocked_ = false;
    int panel_ = kStartPanel;
    engine2d::CCMenu* settingsMenu_ = nullptr;
    engine2d::CCSprite* languageFlag_ = nullptr;
    GameSettingTeamEffect* creditsPanel_ = nullptr;
    LabelTTF16Bit* languageLabel_ = nullptr;
    engine2d::CCMenu* versusBackMenu_ = nullptr;
    engine2d::CCLayer* startLayer_ = nullptr;
    engine2d::CCLayer* settingsBackLayer_ = nullptr;
    engine2d::CCLayer* settingsFrontLayer_ = nullptr;
    engine2d::CCLayer* versusBackLayer_ = nullptr;
    engine2d::CCLayer* versusFrontLayer_ = nullptr;
    engine2d::CCMenu* storeMenu_ = nullptr;
    engine2d::CCMenu* storyMenu_ = nullptr;
    engine2d::CCMenu* vsMenu_ = nullptr;
    engine2d::CCMenu* settingsButtonMenu_ = nullptr;
    engine2d::CCNode* pressedVersusButton_ = nullptr;
    engine2d::CCNode* versusButtons_[3] = {};  // by VersusButton
};

}  // namespace Brivel
