/*
 * Builds the end-of-round result scene for story, endless and coin-level rounds and keeps its
 * labels in step with the player record. scene stores the pending result in the static fields
 * before create, because init reads those fields rather than arguments. init builds the pieces all
 * kinds share, lets the kind's build method place what it shows, drops whatever stayed unplaced,
 * and sets the values the counting starts from. Between onEnter and onExit the layer is a record
 * delegate, a keypad delegate and a non-swallowing touch target, and sCurrent points at it while
 * it lives. A first-visit guide can hold input until the first touch, and takeDown empties the
 * layer for good.
 */
#include "game/screens/result/ResultLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UISheetGroups.h"
#include "game/platform/RewardPrompts.h"
#include "game/play/round/SavedRounds.h"
#include "game/screens/result/ResultLayerLayout.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/GuideHand.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

// Defaults only; scene overwrites every one of these before each layer is built.
int ResultLayer::sKind = kStoryResult;
bool ResultLayer::sWon = true;
int ResultLayer::sExp = 0;
int ResultLayer::sCoins = 0;
int ResultLayer::sExtra = 0;
// The live layer, or null. onExit and the destructor clear it only while it still points at that
// layer.
ResultLayer* ResultLayer::sCurrent = nullptr;
bool ResultLayer::sKept = false;
PendingResult ResultLayer::sGranted;

namespace {

constexpr const char* kResultUiFile = "UI/ResultUI.ExportJson";
// The light ring makes one full turn every 10 seconds, which is 36 degrees a second, repeated
// forever.
constexpr float kLightRingSeconds = 10.0f;

// A node made for every kind of result that this kind does not show: its update or action
// would hold it for the rest of the process, so both stop and the pointer is dropped.
template <class Node>
void dropIfUnplaced(Node*& node) {
    // A node with a parent is kept. cleanup stops the node's scheduled update and actions, and
    // nulling the pointer makes the later null checks skip it.
    if (node == nullptr || node->getParent() != nullptr) return;
    node->cleanup();
    node = nullptr;
}

}  // namespace

// Fields not set here, such as levelBefore and newEndlessBest, keep PendingResult's defaults.
CCScene* ResultLayer::scene(int kind, bool won, int exp, int coins, int extra) {
    PendingResult result;
    result.kind = kind;
    result.won = won;
    result.exp = exp;
    result.coins = coins;
    result.extra = extra;
    return scene(result);
}

CCScene* ResultLayer::scene(const PendingResult& result) {
    // These are set before create because init reads the statics, not parameters.
    sKind = result.kind;
    sWon = result.won;
    sExp = result.exp;
    sCoins = result.coins;
    sExtra = result.extra;
    sGranted = result;
    CCScene* scene = CCScene::create();
    if (scene == nullptr) return nullptr;
    // If create fails, the scene is still returned, empty, and sCurrent keeps its old value.
    if (ResultLayer* layer = create()) {
        sCurrent = layer;
        scene->addChild(layer);
    }
    return scene;
}

ResultLayer* ResultLayer::create() {
    return ccCreateWith(new ResultLayer(), [](ResultLayer* layer) { return layer->init(); });
}

ResultLayer::~ResultLayer() {
    // The stars a result did not reach were never shown: their update still holds them.
    for (auto& armature : starArmatures) {
        if (armature) armature->cleanup();
    }
    for (auto& burst : starBursts) {
        if (burst) burst->cleanup();
    }
    // Cleared only if no newer layer has taken sCurrent since.
    if (sCurrent == this) sCurrent = nullptr;
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
    UIHelper::purgeSharedHelper();
}

bool ResultLayer::init() {
    if (!CCLayer::init()) return false;
    countRoundForInterstitial();
    setCurrentState(nullptr);
    setCurrentState(this);
    // Turned back on here and again in onExit; startGuide switches it off while a guide runs.
    gModuleBackKeyEnabled = 1;
    rateAllowed = true;
    touchArmed = true;
    guideTalkLayer = nullptr;
    guideHand = nullptr;
    gamblingMenu = nullptr;
    // The round's sheets: a result restored at start-up comes before any round loaded them.
    loadUISheetsGroup4();

    uiFileLayer = UILayer::create();
    if (uiFileLayer == nullptr) return false;
    uiFileLayer->scheduleUpdate();
    uiFileLayer->setTag(kUiFileLayerTag);
    if (UIWidget* root = UIHelper::sharedHelper()->createWidgetFromJsonFile(kResultUiFile)) {
        uiFileLayer->addWidget(root);
    }
    // dynamic_cast leaves each pointer null when the widget is missing or of another type, and
    // every later use checks for null.
    uiPanel = dynamic_cast<UIPanel*>(uiFileLayer->getWidgetByName("UIPanel"));
    resultBackground = dynamic_cast<UIImageView*>(uiFileLayer->getWidgetByName("ResultBg"));
    winPanel = dynamic_cast<UIImageView*>(uiFileLayer->getWidgetByName("WinPanel"));
    failPanel = dynamic_cast<UIImageView*>(uiFileLayer->getWidgetByName("FailPanel"));
    if (resultBackground != nullptr) resultBackground->loadTexture("Background/common.jpg", kUITextureKindFile);
    if (resultBackground != nullptr && uiPanel != nullptr) {
        // Tablets enlarge the background by 1.125 and raise the panel 20 points. Four-inch phones
        // enlarge it by 1.3 and move the panel 45 points right. Phones keep the file's layout.
        switch (screenDeviceClass()) {
            case ScreenDeviceClass::kTablet:
                resultBackground->setScale(resultBackground->getScale() * 1.125f);
                uiPanel->setPosition(uiPanel->getPosition() + CCPoint(0, 20));
                break;
            case ScreenDeviceClass::kFourInchPhone:
                resultBackground->setScale(resultBackground->getScale() * 1.3f);
                uiPanel->setPosition(uiPanel->getPosition() + CCPoint(45, 0));
                break;
            case ScreenDeviceClass::kPhone:
                break;
        }
    }

    coinPanelLayer = UILayer::create();
    endlessPanelLayer = UILayer::create();
    // Unlike the UI file's widgets, these two layers are required: init fails without them.
    if (coinPanelLayer == nullptr || endlessPanelLayer == nullptr) return false;
    coinPanelLayer->scheduleUpdate();
    endlessPanelLayer->scheduleUpdate();
    // A missing frame gives an empty sprite, so the rotation below still has a node to run on.
    if (CCSpriteFrame* ring = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("lightRing.png")) {
        lightRing = CCSprite::createWithSpriteFrame(ring);
    } else {
        lightRing = CCSprite::create();
    }
    lightRing->runAction(CCRepeatForever::create(CCRotateBy::create(kLightRingSeconds, 360)));

    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Built for every kind from the record's current coins. The kind's build method may attach it;
    // if it stays unattached, its reference is released below.
    coinLabel.reset(createAtlasCounter(kResultWinCoinsPos, 100, 0.3f, formatString("%d", record->coins)));

    // Steps are fixed below a threshold and grow with the total above it, and the two branches
    // meet at the threshold. sExp 1500 gives 3 either way and 3000 gives 6; sCoins 50000 gives 10.
    expStep = sExp < 1500 ? 3 : sExp / 500;
    coinStep = sCoins < 25000 ? 5 : sCoins / 5000;

    switch (sKind) {
    case kStoryResult: buildStoryPanel(sWon); break;
    case kEndlessResult:
        // Its best was kept as its round ended: the panel shows the best after it.
        newEndlessRecord = !record->resultRestored && sGranted.newEndlessBest;
        buildEndlessPanel(newEndlessRecord);
        // Endless and coin-level panels start counting at once; the story case does not set
        // counting here.
        counting = true;
        break;
    case kCoinLevelResult:
        buildCoinLevelPanel();
        counting = true;
        break;
    // An unknown kind builds no panel, so every shared piece is dropped below.
    default: break;
    }
    // Runs after the build, so only the pieces the kind placed survive.
    dropIfUnplaced(uiFileLayer);
    dropIfUnplaced(coinPanelLayer);
    dropIfUnplaced(endlessPanelLayer);
    dropIfUnplaced(lightRing);
    // The coin-level panel shows no coin counter: nothing took the reference its create gave.
    if (coinLabel && coinLabel->getWidgetParent() == nullptr) coinLabel->release();
    scheduleUpdate();

    // The new-skill notice shows only when refreshUnlockedLevels returns true.
    if (SkillTable* skills = SkillTable::sharedTable(); skills != nullptr && skills->refreshUnlockedLevels()) {
        showNewSkillNotice();
    }

    if (sKind == kStoryResult && sWon) {
        struct GuideRow {
            int levelIndex;
            InterfaceGuideStep guideStep;
            int kind;
            int dialogue;
        };
        // Each row holds a story level index and the guide step that start a guide, then the guide
        // kind and the dialogue to show. Kind 0 targets the store button and the others the player
        // button. Only the first matching row runs.
        static constexpr GuideRow kGuides[] = {{2, kShopGuideNext, 0, 1}, {3, kSkillGuideNext, 1, 3}, {10, kHeroGuideNext, 2, 5}};
        for (const GuideRow& row : kGuides) {
            if (record->levelIndex == row.levelIndex && record->guideStep == row.guideStep) {
                startGuide(row.kind, row.dialogue);
                break;
            }
        }
    }

    // The round's end granted the experience (and the level-ups it owes) and kept the result:
    // the bar counts from where the player stood before it. A reopened result counts none, and
    // only the coins still kept are paid.
    shownExp = static_cast<float>(record->exp);
    shownLevel = static_cast<float>(record->level);
    // A restored result zeroes sExp, so the bar has nothing to count. A fresh result with
    // levelBefore above 0 starts from the pre-round values; otherwise the bar starts at the
    // record's current ones.
    if (record->resultRestored) {
        sExp = 0;
    } else if (sGranted.levelBefore > 0) {
        shownExp = static_cast<float>(sGranted.expBefore);
        shownLevel = static_cast<float>(sGranted.levelBefore);
    }
    // The tutorial's result is its own, paid as it counts: one a story round keeps waits for the
    // story, untouched.
    sKept = SavedRounds::keepsResults() && SavedRounds::keptResult(sKind).has_value();
    return true;
}

void ResultLayer::startGuide(int kind, int dialogue) {
    guideKind = kind;
    // The back key, the rate prompt and all input stay off until the first touch clears the talk.
    // guideCleared false also stops enableStateInput from turning the buttons back on.
    gModuleBackKeyEnabled = 0;
    guideCleared = false;
    rateAllowed = false;
    disableStateInput();
    guideHand = createGuideHand();
    // The hand sits at z 15, above the talk layer at z 5; the target button is later raised to 11,
    // between them.
    addChild(guideHand, 15);
    guideTalkLayer = CCLayer::create();
    addChild(guideTalkLayer, 5);
    GuideManager* guide = GuideManager::sharedGuideManager();
    guide->showTalk(1, 100, dialogue, guideTalkLayer);
    guide->advanceTalk();
}

// Kind 0 points at the store button, and every other kind at the player button; the result is null
// if that button was never built.
MyUIButton* ResultLayer::guideTarget() const { return guideKind == 0 ? storeButton.get() : playerButton.get(); }

void ResultLayer::onEnter() {
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->addDelegate(this);
    CCDirector* director = CCDirector::sharedDirector();
    director->getKeypadDispatcher()->addDelegate(this);
    // Priority 0 and not swallowing, so touches still reach the other handlers.
    director->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
    CCLayer::onEnter();
}

void ResultLayer::onExit() {
    gModuleBackKeyEnabled = 1;
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
    CCDirector* director = CCDirector::sharedDirector();
    director->getKeypadDispatcher()->removeDelegate(this);
    director->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
    if (sCurrent == this) sCurrent = nullptr;
    // Cleared on leaving; init reads this flag to decide whether a result counts anything.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->setResultRestored(false);
}

bool ResultLayer::touchBegan(CCTouch* touch, CCEvent* event) {
    // False after takeDown, so every touch is declined from then on.
    if (!touchArmed) return false;
    forwardTouchToTopModule(touch, event);
    if (guideTalkLayer == nullptr) return true;
    // The first touch during a guide removes the talk and lets only the target button through; the
    // other buttons stay disabled.
    guideCleared = true;
    guideTalkLayer->removeFromParentAndCleanup(true);
    guideTalkLayer = nullptr;
    if (guideDim != nullptr) guideDim->setVisible(true);
    if (MyUIButton* target = guideTarget()) {
        target->setWidgetZOrder(11);
        target->setTouchEnabled(true);
        const CCPoint& at = target->getPosition();
        // The hand goes to half the button's position plus 30: a button at (200, 100) puts it at
        // (130, 80).
        pointGuideHand(guideHand, CCPoint(at.x / 2 + 30, at.y / 2 + 30));
    }
    return true;
}

void ResultLayer::setButtonsTouchEnabled(bool enabled) {
    for (MyUIButton* button :
         {menuButton.get(), continueButton.get(), playerButton.get(), storeButton.get(), shareButton.get()}) {
        if (button != nullptr) button->setTouchEnabled(enabled);
    }
}

void ResultLayer::disableStateInput() {
    if (uiFileLayer != nullptr) uiFileLayer->setTouchEnabled(false);
    if (guideDim != nullptr) guideDim->setVisible(true);
    if (gamblingMenu != nullptr) gamblingMenu->setEnabled(false);
    setButtonsTouchEnabled(false);
    if (coinPanelLayer != nullptr) coinPanelLayer->setTouchEnabled(false);
    if (endlessPanelLayer != nullptr) endlessPanelLayer->setTouchEnabled(false);
}

void ResultLayer::enableStateInput() {
    if (uiFileLayer != nullptr) uiFileLayer->setTouchEnabled(true);
    // The guide dim is hidden, and the buttons and panels are enabled, only once the guide's talk
    // is cleared. The UI file layer and the gambling menu come back in either case.
    if (guideDim != nullptr && guideCleared) guideDim->setVisible(false);
    if (gamblingMenu != nullptr) gamblingMenu->setEnabled(true);
    if (!guideCleared) return;
    setButtonsTouchEnabled(true);
    if (coinPanelLayer != nullptr) coinPanelLayer->setTouchEnabled(true);
    if (endlessPanelLayer != nullptr) endlessPanelLayer->setTouchEnabled(true);
}

void ResultLayer::onRecordChanged(int changeKind) {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    switch (changeKind) {
        case kRecordLevelChanged:
            // The level label is updated only when the rank title exists; the title is fitted to a
            // width of 80.
            if (rankTitleLabel != nullptr) {
                fitLabelFontToWidth(rankTitleLabel, record->getOwnRankTitle().c_str(), 80);
                if (levelLabel != nullptr) levelLabel->setString(formatString("Lv:%d", record->level).c_str());
            }
            break;
        case kRecordCoinsChanged:
            setCounterText(coinLabel.get(), formatString("%d", record->coins));
            break;
        case kRecordRebornItemsChanged:
            setCounterText(rebornLabel.get(), formatString("%d", record->rebornItems));
            break;
        default:
            break;
    }
}

void ResultLayer::keyBackClicked() {
    // Ignored until the back key is allowed and the interface guide is done. A won round leaves
    // directly; a lost one first asks, with font size 30.
    if (!backKeyAllowed || PlayerRecord::sharedPlayerRecord()->guideStep != kInterfaceGuideDone) return;
    if (sWon) {
        leaveAfterWin();
    } else {
        showReturnToMenuPrompt(30);
    }
}

void ResultLayer::takeDown() {
    counting = false;
    touchArmed = false;
    // Counting, touches and the update stop before the children are removed, so nothing runs on
    // removed nodes.
    unscheduleUpdate();
    removeAllChildrenWithCleanup(true);
    // Resets every node field of the ResultLayerNodes base to its default value, so no pointer to
    // a removed child is left behind.
    static_cast<ResultLayerNodes&>(*this) = ResultLayerNodes{};
}

}  // namespace Brivel
