#pragma once

#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/ui/ModuleUI.h"

#include <array>
#include <string>
#include <vector>

namespace engine2d {
class CCLabelTTF;
class CCLayer;
class CCSprite;
namespace extension {
class CCArmature;
class UIImageView;
class UILabel;
class UILayer;
class UILoadingBar;
class UIPanel;
class UIScrollView;
class UIWidget;
}  // namespace extension
}  // namespace engine2d

class UIAdjustLabelAltasHelper;

namespace Brivel {

class MyUIButton;

// The player panel: three pages chosen by tabs on its left edge - the player's info (picture,
// name, rank, level and experience, endless record, missions), the skill page (upgrades for
// coins) and the character page (buy, unlock, choose) - and the one-time skill and character
// tutorials. One panel lives for the whole run: it is made when first needed and then registered
// as a profile delegate, and every screen shows that same panel in the replacing mode
// (showPlayerEditUI). Main thread only.
class PlayerEditUI : public ModuleUI, public AlertViewDelegate, public PlayerRecordDelegate {
public:
    static constexpr int kSkillCount = 15;
    static constexpr int kCardCount = 11;
    static constexpr int kSkillRowTagBase = 100;
    static constexpr int kCardTagBase = 200;
    enum Page { kInfoPage, kSkillPage, kCharacterPage };

    // The one panel, made (its mission lines filled, registered with the profile) on the first
    // call; the caller gets no reference of its own.
    static PlayerEditUI* sharedPlayerEditUI();
    // The panel when it has been made, else null.
    static PlayerEditUI* existingPlayerEditUI();
    // Ends the panel at shutdown (also ending the shared UI helper); nothing when there is none.
    static void purgeSharedPlayerEditUI();
    // The panel over the current state, replacing mode, running the guide first.
    static void showPlayerEditUI(PanelGuide guide = kNoPanelGuide);

    PlayerEditUI();
    ~PlayerEditUI() override;

    using engine2d::CCLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void setWidgetsEnabled(bool enabled) override;
    void onShown() override;
    void onRecordChanged(int changeKind) override;
    void alertConfirmed(void* context, int tag) override;
    void alertCancelled(void* context, int tag) override;

    void refreshMissionList();
    void showSkillPage();
    void startSkillGuide();
    void startCharacterGuide();
    void onCloseClicked(engine2d::CCObject* sender);

    // Skill page.
    void refreshSkillRow(int type);
    void updateSkillStars(int skillLevel, int cost, engine2d::extension::UIWidget* row);
    void sortSkillRows();
    void onSkillRowClicked(engine2d::CCObject* sender);
    void showNoCoinAlert();
    // Coins of the next level of a skill at `skillLevel` below its maximum.
    static int skillUpgradeCost(int costBase, int maxLevel, int skillLevel);

    // Character page.
    void updateCharacterCard(bool owned, engine2d::extension::UIWidget* card);
    void onCharacterCardClicked(engine2d::CCObject* sender);
    // Unlocks the card that waits for big level i + 1 to open.
    void unlockBigLevelBadge(int i);

    Page shownPage() const;

    engine2d::extension::CCArmature* goldLight = nullptr;
    engine2d::extension::UILayer* uiLayer = nullptr;
    engine2d::extension::UIImageView* framePlayerEdit = nullptr;
    UIAdjustLabelAltasHelper* coinsLabel = nullptr;
    engine2d::extension::UIImageView* charImage = nullptr;
    UIAdjustLabelAltasHelper* endlessRecordLabel = nullptr;
    engine2d::extension::UILoadingBar* expBar = nullptr;
    engine2d::extension::UILabel* levelLabel = nullptr;
    engine2d::extension::UILabel* nameLabel = nullptr;
    engine2d::extension::UILabel* rankTitleLabel = nullptr;
    std::array<engine2d::CCLabelTTF*, 4> missionLabels{};
    engine2d::extension::UIImageView* framePlayerInfo = nullptr;
    engine2d::extension::UIScrollView* skillList = nullptr;
    engine2d::extension::UIScrollView* characterList = nullptr;
    engine2d::extension::UIImageView* infoTab = nullptr;
    engine2d::extension::UIImageView* skillTab = nullptr;
    engine2d::extension::UIImageView* characterTab = nullptr;
    MyUIButton* closeButton = nullptr;
    engine2d::extension::UIWidget* guideRow = nullptr;
    engine2d::CCSprite* guideHand = nullptr;
    engine2d::CCLayer* guideTalkLayer = nullptr;
    engine2d::extension::UIPanel* darkPanel = nullptr;
    std::vector<engine2d::extension::UIWidget*> skillRows;  // by skill type; owned by skillList
    std::array<int, kSkillCount> skillSlots{};              // skill type of each slot, slot 0 lowest
    std::array<bool, kCardCount> cardLocked{};
    bool guideStepDone = false;
    bool guideInput = false;
    bool widgetsEnabled = false;
    bool skillTabEnabled = false;
    bool infoTabEnabled = false;
    bool characterTabEnabled = false;
    int guideKind = 0;  // 0 the skill tutorial, 1 the character tutorial

private:
    void buildPanel();
    void buildInfoPage();
    void buildSkillPage();
    void buildCharacterPage();
    void choosePage(Page page);
    void removeGuideHand();
    void removeGuideTalk();
    void showGuideTalk(int position, bool advance);
    bool handleGuideTouch();
    void liftGuideRow();
    void putBackGuideRow();
    void selectCharacterCard(engine2d::extension::UIWidget* card);
    void showPrompt(void* context, int tag, int buttons, const std::string& message);
    bool isRowOpen(int type) const;
    bool isRowOpenByRequirement(int type) const;
    std::string requirementText(int type) const;
    void refreshExpBar();
    void characterPromptConfirmed(void* context, int tag);
    static int cardCharacter(int card);  // the character id card c shows

    engine2d::extension::UIWidget* goldLightHolder_ = nullptr;
};

}  // namespace Brivel
