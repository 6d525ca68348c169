/*
 * Builds and runs the one player panel that lives for the whole run. sharedPlayerEditUI makes it
 * on first use, fills its mission lines and registers it as a profile delegate; showPlayerEditUI
 * adds a reference for the module stack; purgeSharedPlayerEditUI unregisters and frees it.
 * Building goes init, then buildPanel, which loads the widget layout, places it per device, adds
 * the close button and coin counter, then builds the info, skill and character pages from the tab
 * and frame widgets it looked up. touchBegan hit-tests the three tabs by their rectangles, and
 * choosePage shows one page frame, whose visibility shownPage reads back. Profile changes arrive
 * through onRecordChanged even while the panel is hidden, and prompts stack above it and answer
 * through alertConfirmed.
 */
#include "game/screens/player/PlayerEditUI.h"

#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/shop/ShopUI.h"
#include "game/screens/common/WidgetNamed.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "game/ui/UISounds.h"

#include <string>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// The panel's widget layout, read through the shared UI helper in buildPanel.
constexpr const char* kPanelUiFile = "UI/PlayerEditUI.ExportJson";
// A resting tab sits at x -8; a chosen one moves left to -13, or -11 for the character tab.
constexpr float kPanelTabRestX = -8;
constexpr float kPanelTabChosenX = -13;
constexpr float kCharacterTabChosenX = -11;
// showOnPlate resets each plate label to this size before fitting, so a label shrunk for long
// words can grow back for shorter ones.
constexpr float kPlateFontSize = 30;
// The info page's points: the name's 250-point plate and the rank's 240-point one, each less its
// rim, so that the widest name the field takes and the longest title show whole on them.
constexpr float kNameWidth = 226;
constexpr float kRankTitleWidth = 216;

// Null until sharedPlayerEditUI first runs, and null again after the purge; existingPlayerEditUI
// reads it without making a panel.
PlayerEditUI* gSharedPanel = nullptr;  // one reference, ended by purgeSharedPlayerEditUI

// Truncated percent of the current level's need, e.g. exp 45 of 150 gives 30 and 2 of 3 gives 66;
// a need of zero or less gives 0 instead of dividing by it.
int expPercentOf(const PlayerRecord& record) {
    const int needed = PlayerRecord::expForLevel(record.level);
    return needed > 0 ? static_cast<int>(100.0f * static_cast<float>(record.exp) / static_cast<float>(needed)) : 0;
}

// The words at the plates' size, lowered until they fit the width.
void showOnPlate(UILabel* label, const std::string& words, float width) {
    if (label == nullptr) return;
    label->setFontSize(kPlateFontSize);
    fitLabelFontToWidth(label->getTextRenderer(), words.c_str(), width);
}

// A profile before character select has character 0, which has no picture.
void showCharacterPicture(UIImageView* image, int character) {
    if (image == nullptr) return;
    // Character 0 is hidden rather than loaded; any other id loads the sprite frame big<id>.png,
    // e.g. character 3 gives big3.png.
    image->setVisible(character != 0);
    if (character != 0) image->loadTexture(formatString("big%d.png", character).c_str(), kUITextureKindSpriteFrame);
}

}  // namespace

PlayerEditUI* PlayerEditUI::sharedPlayerEditUI() {
    if (gSharedPanel == nullptr) {
        // The reference from new is the one gSharedPanel holds.
        gSharedPanel = new PlayerEditUI();
        // Made when first needed; from then on it follows the profile while hidden.
        gSharedPanel->refreshMissionList();
        // With no profile yet the panel is made but never registered, so it gets no change
        // notices.
        if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->addDelegate(gSharedPanel);
    }
    return gSharedPanel;
}

PlayerEditUI* PlayerEditUI::existingPlayerEditUI() { return gSharedPanel; }

void PlayerEditUI::purgeSharedPlayerEditUI() {
    if (gSharedPanel == nullptr) return;
    // Unregistering comes first so the profile cannot notify a panel that is about to be freed,
    // and the global is cleared before release so existingPlayerEditUI cannot hand out the dying
    // panel.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(gSharedPanel);
    PlayerEditUI* panel = gSharedPanel;
    gSharedPanel = nullptr;
    panel->cleanup();  // its widget layer's update holds the layer in the scheduler
    // Drops the global's reference; the panel is freed here unless the module stack still holds
    // one.
    panel->release();
}

void PlayerEditUI::showPlayerEditUI(PanelGuide guide) {
    PlayerEditUI* panel = sharedPlayerEditUI();
    // The skill guide also opens the skill page; the hero guide leaves the page as it was, and its
    // hand is handled when the character tab is tapped.
    if (guide == kSkillPanelGuide) {
        panel->startSkillGuide();
        panel->showSkillPage();
    } else if (guide == kHeroPanelGuide) {
        panel->startCharacterGuide();
    }
    panel->retain();  // the module stack takes this reference
    showModule(panel, kModuleModeReplacing);
}

// Builds the whole panel on construction, so new PlayerEditUI() is a finished panel with no
// separate create step.
PlayerEditUI::PlayerEditUI() { init(); }

PlayerEditUI::~PlayerEditUI() { UIHelper::purgeSharedHelper(); }

bool PlayerEditUI::init() {
    if (!CCLayer::init()) return false;
    // Cleared so that init run again does not keep rows from before.
    skillRows.clear();
    buildPanel();
    // Runs after the pages exist, because it reaches the close button, both lists and their rows
    // and cards by tag.
    setWidgetsEnabled(true);
    guideHand = nullptr;
    guideTalkLayer = nullptr;
    guideStepDone = false;
    return true;
}

void PlayerEditUI::buildPanel() {
    uiLayer = UILayer::create();
    // This scheduled update is what purgeSharedPlayerEditUI stops with cleanup before releasing.
    uiLayer->scheduleUpdate();
    addChild(uiLayer, 0, 1);
    // Without the layout file the layer stays empty, and each lookup below is checked for null.
    if (UIWidget* root = UIHelper::sharedHelper()->createWidgetFromJsonFile(kPanelUiFile)) uiLayer->addWidget(root);
    const ScreenDeviceClass device = screenDeviceClass();
    // Four-inch phones shift the whole layer 40 right, tablets 30 up; other devices keep it at the
    // origin.
    if (device == ScreenDeviceClass::kFourInchPhone) uiLayer->setPosition(CCPoint(40, 0));
    if (device == ScreenDeviceClass::kTablet) uiLayer->setPosition(CCPoint(0, 30));

    darkPanel = widgetNamed<UIPanel>(uiLayer, "darkPanel");
    if (darkPanel != nullptr) {
        // On four-inch phones the dark panel is widened by 18.5% and moved 180 left; elsewhere it
        // only moves 105 left.
        if (device == ScreenDeviceClass::kFourInchPhone) {
            darkPanel->setScaleX(darkPanel->getScaleX() * 1.185f);
            darkPanel->setPosition(darkPanel->getPosition() + CCPoint(-180, 0));
        } else {
            darkPanel->setPosition(darkPanel->getPosition() + CCPoint(-105, 0));
        }
    }
    framePlayerEdit = widgetNamed<UIImageView>(uiLayer, "frame_playerEdit");
    closeButton = MyUIButton::create(false);
    if (closeButton != nullptr) {
        closeButton->addReleaseEvent(this, menuSelector(&PlayerEditUI::onCloseClicked));
        closeButton->loadNormalTexture("skillUp_close_btn.png", kUITextureKindSpriteFrame);
        closeButton->setPosition(kPlayerPanelCloseButtonPos);
        closeButton->setTouchEnabled(true);
        // The button is kept only when it is attached to the frame; otherwise it is freed and
        // nulled, so setWidgetsEnabled skips it.
        if (framePlayerEdit == nullptr || !framePlayerEdit->addChild(closeButton)) {
            closeButton->releaseResources();
            closeButton->release();
            closeButton = nullptr;
        }
    }
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    coinsLabel = createAtlasCounter(kPlayerPanelCoinsPos, 100, 0.4f, formatString("%d", record->coins));
    // Same rule as the close button: a counter that cannot join the frame is freed and nulled, and
    // later updates see null.
    if (coinsLabel != nullptr && (framePlayerEdit == nullptr || !framePlayerEdit->addChild(coinsLabel))) {
        coinsLabel->releaseResources();
        coinsLabel->release();
        coinsLabel = nullptr;
    }
    charImage = widgetNamed<UIImageView>(uiLayer, "char_img");
    if (charImage != nullptr) {
        showCharacterPicture(charImage, record->character);
        // Scaled to 0.45 and anchored at bottom centre, then lowered 80, so pictures of any height
        // stand on the same line.
        charImage->setScale(0.45f);
        charImage->setAnchorPoint(CCPoint(0.5f, 0));
        charImage->setPosition(charImage->getPosition() + CCPoint(0, -80));
    }
    infoTab = widgetNamed<UIImageView>(uiLayer, "btn_playerInfo");
    skillTab = widgetNamed<UIImageView>(uiLayer, "btn_skillUp");
    characterTab = widgetNamed<UIImageView>(uiLayer, "btn_playerEdit");
    framePlayerInfo = widgetNamed<UIImageView>(uiLayer, "frame_playerInfo");
    // The page builders rely on the tab and frame pointers looked up just above.
    buildInfoPage();
    buildSkillPage();
    buildCharacterPage();
}

void PlayerEditUI::buildInfoPage() {
    // Without the info frame none of its labels are made, and the pointers stay null for
    // onRecordChanged and refreshExpBar to skip.
    if (framePlayerInfo == nullptr) return;
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (UIImageView* expFrame = frameImage("exp2.png", kPlayerExpBarPos)) {
        // The bar and level label are children of the frame, so they take this scale too.
        expFrame->setScaleX(0.55f);
        expFrame->setScaleY(0.6f);
        expBar = UILoadingBar::create();
        if (expBar != nullptr) {
            expBar->loadTexture("UI/exp1.png", kUITextureKindFile);
            expBar->setPercent(expPercentOf(*record));
            expFrame->addChild(expBar);
        }
        levelLabel = UILabel::create();
        if (levelLabel != nullptr) {
            levelLabel->setText(formatString("Lv:%d", record->level).c_str());
            levelLabel->setColor(kPanelTextColor);
            levelLabel->setFontSize(35);
            expFrame->addChild(levelLabel);
        }
        framePlayerInfo->addChild(expFrame);
    }
    endlessRecordLabel = createAtlasCounter(kPlayerEndlessRecordPos, 60, 0.25f, formatString("%d", record->endlessRecord));
    if (endlessRecordLabel != nullptr) framePlayerInfo->addChild(endlessRecordLabel);
    nameLabel = UILabel::create();
    if (nameLabel != nullptr) {
        showOnPlate(nameLabel, record->name, kNameWidth);
        nameLabel->setPosition(kPlayerNamePos);
        framePlayerInfo->addChild(nameLabel);
    }
    rankTitleLabel = UILabel::create();
    if (rankTitleLabel != nullptr) {
        showOnPlate(rankTitleLabel, PlayerRecord::getRankTitle(record->level), kRankTitleWidth);
        rankTitleLabel->setPosition(kPlayerRankTitlePos);
        framePlayerInfo->addChild(rankTitleLabel);
    }
    for (std::size_t i = 0; i < missionLabels.size(); ++i) {
        CCLabelTTF* label = CCLabelTTF::create("", "Arial", 28);
        if (label == nullptr) continue;
        fitLabelFontToWidth(label, "", 200);
        label->setPosition(CCPoint(390, 130 - 33 * static_cast<float>(i)));
        if (addNodeWidget(framePlayerInfo, label) != nullptr) missionLabels[i] = label;
    }
}

void PlayerEditUI::onEnter() { CCLayer::onEnter(); }

void PlayerEditUI::onExit() { CCLayer::onExit(); }

// Empty because tab taps are handled entirely in touchBegan.
void PlayerEditUI::touchMoved(CCTouch*, CCEvent*) {}

void PlayerEditUI::touchEnded(CCTouch*, CCEvent*) {}

bool PlayerEditUI::touchBegan(CCTouch* touch, CCEvent*) {
    // With widgets off, a touch is claimed only while the guide waits for input, and it goes to
    // the guide; otherwise it is not claimed.
    if (!widgetsEnabled) {
        if (!guideInput) return false;
        handleGuideTouch();
        return true;
    }
    const CCPoint point = touch->getLocation();
    struct Tab {
        CCRect area;
        bool enabled;
        Page page;
    };
    const Tab tabs[] = {{kPlayerInfoTabRect(), infoTabEnabled, kInfoPage},
                        {kSkillTabRect(), skillTabEnabled, kSkillPage},
                        {kCharacterTabRect(), characterTabEnabled, kCharacterPage}};
    // Only the first tab whose rectangle holds the touch is handled; a disabled tab swallows the
    // touch with no sound or page change.
    for (const Tab& tab : tabs) {
        if (!tab.area.containsPoint(point)) continue;
        if (!tab.enabled) return true;
        SoundManager::sharedSoundManager()->playEffect(kSoundButton);
        choosePage(tab.page);
        const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
        // Tapping the character tab at the hero guide step, while the hand is shown, removes the
        // hand, locks the widgets and routes later touches to the guide talk.
        if (tab.page == kCharacterPage && guideHand != nullptr && record->guideStep == kHeroGuideNext) {
            removeGuideHand();
            guideInput = true;
            widgetsEnabled = false;
            showGuideTalk(6, true);
        }
        return true;
    }
    // Touches outside the tabs are still claimed, so the panel keeps them from what lies below.
    return true;
}

void PlayerEditUI::choosePage(Page page) {
    UIImageView* tabs[] = {infoTab, skillTab, characterTab};
    // The loop index is compared with Page, so the tabs array must keep the enum's order: info,
    // skill, character.
    for (int i = 0; i < 3; ++i) {
        UIImageView* tab = tabs[i];
        if (tab == nullptr) continue;
        const CCPoint at = tab->getPosition();
        // The chosen tab is drawn above the others and widened 10%.
        if (i == page) {
            tab->setWidgetZOrder(1);
            tab->setScaleX(1.1f);
            // It moves only from the rest x, so choosing the same tab twice does not shift it
            // twice: -8 becomes -13, or -11 for the character tab.
            if (at.x == kPanelTabRestX)
                tab->setPosition(CCPoint(i == kCharacterPage ? kCharacterTabChosenX : kPanelTabChosenX, at.y));
        } else {
            tab->setWidgetZOrder(0);
            tab->setScaleX(1.0f);
            tab->setPosition(CCPoint(kPanelTabRestX, at.y));
        }
    }
    // One frame is visible after each choice, and shownPage reads this visibility back.
    if (framePlayerInfo != nullptr) framePlayerInfo->setVisible(page == kInfoPage);
    if (skillList != nullptr) skillList->setVisible(page == kSkillPage);
    if (characterList != nullptr) characterList->setVisible(page == kCharacterPage);
}

PlayerEditUI::Page PlayerEditUI::shownPage() const {
    // The info page is the answer when neither list is visible, including when both lists are
    // missing.
    if (skillList != nullptr && skillList->isVisible()) return kSkillPage;
    if (characterList != nullptr && characterList->isVisible()) return kCharacterPage;
    return kInfoPage;
}

void PlayerEditUI::showSkillPage() { choosePage(kSkillPage); }

void PlayerEditUI::onShown() {
    // Every showing starts the skill list at the top and refreshes and re-sorts all rows, since
    // coins or levels may have changed while hidden.
    if (skillList != nullptr) skillList->scrollToTop();
    for (int type = 0; type < kSkillCount; ++type) refreshSkillRow(type);
    sortSkillRows();
    if (goldLight != nullptr) {
        // The old light's holder is removed before a new one is made, so repeated showings do not
        // pile up armatures.
        if (UIWidget* holder = goldLightHolder_) holder->removeFromParentAndCleanup(true);
        goldLight = nullptr;
        goldLightHolder_ = nullptr;
    }
    if (framePlayerEdit == nullptr) return;
    goldLight = loopingGoldLight();
    if (goldLight == nullptr) return;
    // The light sits 110 left of and 15 above the coin counter.
    goldLight->setPosition(kPlayerPanelCoinsPos + CCPoint(-110, 15));
    goldLightHolder_ = addNodeWidget(framePlayerEdit, goldLight);
}

void PlayerEditUI::setWidgetsEnabled(bool enabled) {
    // The flags are read by touchBegan; the rows use tags 100 to 114 and the cards tags 200 to
    // 210.
    widgetsEnabled = enabled;
    infoTabEnabled = enabled;
    skillTabEnabled = enabled;
    characterTabEnabled = enabled;
    if (closeButton != nullptr) closeButton->setTouchEnabled(enabled);
    if (skillList != nullptr) skillList->setTouchEnabled(enabled);
    if (characterList != nullptr) characterList->setTouchEnabled(enabled);
    for (int tag = kSkillRowTagBase; tag < kSkillRowTagBase + kSkillCount; ++tag) {
        if (skillList == nullptr) break;
        if (UIWidget* row = skillList->getChildByTag(tag)) row->setTouchEnabled(enabled);
    }
    for (int tag = kCardTagBase; tag < kCardTagBase + kCardCount; ++tag) {
        if (characterList == nullptr) break;
        if (UIWidget* card = characterList->getChildByTag(tag)) card->setTouchEnabled(enabled);
    }
}

void PlayerEditUI::refreshMissionList() {
    // Every line is blanked first, so lines of missions that are no longer active do not linger.
    for (CCLabelTTF* label : missionLabels) {
        if (label != nullptr) fitLabelFontToWidth(label, "", 250);
    }
    const MissionManager* missions = MissionManager::sharedManager();
    if (missions == nullptr) return;
    const auto active = missions->getActiveMissions();
    // When more missions are active than there are lines, all lines stay blank.
    if (active.size() > missionLabels.size()) return;
    std::size_t line = 0;
    // Lines are filled in the order the active collection yields them, each fitted to 250 points.
    for (const auto& [id, mission] : active) {
        CCLabelTTF* label = missionLabels[line++];
        if (label == nullptr) continue;
        label->setColor(kPanelTextColor);
        fitLabelFontToWidth(label, missions->formatDescription(mission).c_str(), 250);
    }
}

void PlayerEditUI::refreshExpBar() {
    if (expBar != nullptr) expBar->setPercent(expPercentOf(*PlayerRecord::sharedPlayerRecord()));
}

// Only the widget tied to the change kind is updated, and unknown kinds are ignored.
void PlayerEditUI::onRecordChanged(int changeKind) {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return;
    switch (changeKind) {
        case kRecordCharacterChanged:
            showCharacterPicture(charImage, record->character);
            break;
        case kRecordPlayerConfirmed:
            showOnPlate(nameLabel, record->name, kNameWidth);
            break;
        case kRecordLevelChanged:
            showOnPlate(rankTitleLabel, PlayerRecord::getRankTitle(record->level), kRankTitleWidth);
            if (levelLabel != nullptr) levelLabel->setText(formatString("Lv:%d", record->level).c_str());
            break;
        case kRecordCoinsChanged:
            setCounterText(coinsLabel, formatString("%d", record->coins));
            break;
        case kRecordExpChanged:
            refreshExpBar();
            break;
        case kRecordNameConfirmed:
            // Refreshes as owned the card whose character is the profile's current one.
            if (characterList == nullptr) break;
            for (int tag = kCardTagBase; tag < kCardTagBase + kCardCount; ++tag) {
                UIWidget* card = characterList->getChildByTag(tag);
                if (card != nullptr && cardCharacter(tag - kCardTagBase) == record->character) {
                    updateCharacterCard(true, card);
                }
            }
            break;
        case kRecordEndlessRecordChanged:
            setCounterText(endlessRecordLabel, formatString("%d", record->endlessRecord));
            break;
        default:
            break;
    }
}

void PlayerEditUI::alertConfirmed(void* context, int tag) {
    // A not-enough-coins prompt opens the shop's coin tab in place of the panel; every other tag
    // goes to the character page's handler, which acts only on its own tags.
    if (tag == kPromptTagNotEnoughCoins) {
        ShopUI* shop = ShopUI::sharedShopUI();
        shop->showCoinTab();
        showModule(shop, kModuleModeReplacing);
        return;
    }
    characterPromptConfirmed(context, tag);
}

// Cancelling does nothing for any prompt.
void PlayerEditUI::alertCancelled(void*, int) {}

void PlayerEditUI::onCloseClicked(CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    closeTopModule(true);
}

void PlayerEditUI::showPrompt(void* context, int tag, int buttons, const std::string& message) {
    // The alert is centred on the design size and stacked, so the panel stays below and gets the
    // answer as its delegate, with context passed back unchanged.
    const CCPoint centre(gDesignSize.width / 2, gDesignSize.height / 2);
    showModule(new AlertViewUI(this, context, tag, centre, buttons, localizedText("Notice").c_str(), message.c_str(),
                               30, "Confirm", "Cancel"),
               kModuleModeStacking);
}

}  // namespace Brivel
