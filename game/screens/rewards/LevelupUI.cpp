/*
 * Builds the level-up reward panel and pays the reward in the same pass. init rolls a random item
 * and a coin amount from the level, grants both, records the level-up and saves. It then lays out
 * the board, counters, character, rank title, armatures and particles. onShown adds a looping gold
 * light once the module is visible. Closing by confirm or the back key runs the onClosed callback
 * at most once, and only after this layer has left the module stack.
 */
#include "game/screens/rewards/LevelupUI.h"

#include "engine/base/CCRetained.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UISheetGroups.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/ShareBridge.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr SoundId kSoundLevelUp = 401;
constexpr CCPoint kCoinPictureOffset{-75, 20};
constexpr CCPoint kItemPictureOffset{-65, 18};
constexpr float kRankTitleWidth = 270;  // on the board

// Every counter here uses a 100 width and 0.3 scale around its centre.
UIAdjustLabelAltasHelper* rewardCounter(const CCPoint& centre, int amount) {
    UIAdjustLabelAltasHelper* counter = UIAdjustLabelAltasHelper::create(centre, 100, 0.3f);
    if (counter == nullptr) return nullptr;
    // The text begins with ';', so the atlas needs a cell for it beyond the digits that start at
    // '0'.
    const std::string text = formatString(";%d", amount);
    counter->setProperty(text.c_str(), "UI/labelatlas_1.png", static_cast<int>(kLabelAtlasCellSize.width),
                         static_cast<int>(kLabelAtlasCellSize.height), "0");
    setLabelTextFitted(counter, text.c_str(), centre, counter->maxWidth, counter->baseScale);
    return counter;
}

}  // namespace

LevelupUI::LevelupUI() { init(); }

void LevelupUI::computeRewards() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The item range grows by one every five levels, rounded up: levels 1 to 5 give 1, and level 7
    // gives ceil(1.4) = 2.
    const int step = static_cast<int>(std::ceil(record->level / 5.0));
    // Picks a kind from 0 to kRewardItemCount - 1, which indexes the spread and multiplier tables
    // on the next line.
    rewardItemKind = std::rand() % kRewardItemCount;
    // The amount is drawn between step and step plus the kind's spread, then multiplied by the
    // kind's multiplier.
    rewardItemAmount = randomInt(step, step + kRewardItemSpread[rewardItemKind]) *
                       kRewardItemMultiplier[rewardItemKind];
    // Wide enough for the highest level a profile holds.
    const long long coins = static_cast<long long>(record->level) * gOnlineConfig.LevelUpGetCoinK + 100;
    // Clamped to int's maximum; with a factor of 50, level 7 pays 7 * 50 + 100 = 450 coins.
    rewardCoins = static_cast<int>(std::min<long long>(coins, std::numeric_limits<int>::max()));
}

bool LevelupUI::init() {
    if (!CCLayer::init()) return false;
    loadUISheetsGroup3();  // the pictures of the rounds' screens, when shown before any round
    // The rewards are rolled before the counters that show them are created.
    computeRewards();
    SoundManager::sharedSoundManager()->playEffect(kSoundLevelUp);
    CCArmatureDataManager* armatures = CCArmatureDataManager::sharedArmatureDataManager();
    armatures->addArmatureFileInfo("animation/Ani_Upgrade_Star.ExportJson");
    armatures->addArmatureFileInfo("animation/Ani_Upgrade_Writing.ExportJson");

    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    CCSprite* ring = rewardFrameSprite("lightRing.png");
    // 77 of 255 opacity, turning a full circle every 10 seconds for as long as the layer lives.
    ring->setOpacity(77);
    ring->runAction(CCRepeatForever::create(CCRotateBy::create(10.0f, 360.0f)));
    ring->setPosition(CCPoint(w / 2, h / 2));
    addChild(ring, 1);

    panel = rewardFrameSprite("levelUp.png");
    panel->setPosition(CCPoint(w / 2, h / 2));
    const CCSize board = panel->getContentSize();
    // The board scales by the smaller of its width over 960 and height over 640; e.g. a 480 by 320
    // picture gives s = 0.5, and the back light, writing and character all follow s.
    const float s = std::min(board.width / 960.0f, board.height / 640.0f);
    panel->setScale(s);
    addChild(panel, 3);

    CCSprite* backLight = rewardFrameSprite("levelUp_BackLight.png");
    backLight->setPosition(CCPoint(w / 2, h / 2));
    backLight->setScale(5 * s);
    addChild(backLight, 2);

    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    UILayer* labels = UILayer::create();
    itemAmountLabel = rewardCounter(kLevelupItemAmountPos, rewardItemAmount);
    if (itemAmountLabel != nullptr) labels->addWidget(itemAmountLabel);
    // The item is granted inside init, so creating the layer pays it whether or not the panel is
    // confirmed.
    grantRewardItem(rewardItemKind, rewardItemAmount);
    CCSprite* item = rewardFrameSprite(rewardItemPicture(rewardItemKind));
    item->setPosition(kLevelupItemAmountPos + kItemPictureOffset);
    item->setScale(0.6f);
    panel->addChild(item);

    coinsLabel = rewardCounter(kLevelupCoinRewardPos, rewardCoins);
    // The coins reach the record, and its delegates are told, before the save below.
    record->addCoins(rewardCoins);
    record->notifyDelegates(kRecordCoinsChanged);
    if (coinsLabel != nullptr) labels->addWidget(coinsLabel);
    // The reward and the level-up it pays reach the disk together.
    record->payLevelUp();
    record->save();

    CCSprite* gold = rewardFrameSprite("gold.png");
    gold->setPosition(kLevelupCoinRewardPos + kCoinPictureOffset);
    gold->setScale(0.4f);
    panel->addChild(gold);
    // The label layer is added after the item and gold pictures, so the counters draw over them.
    panel->addChild(labels);

    writingArmature = CCArmature::create("Ani_Upgrade_Writing");
    if (writingArmature != nullptr) {
        writingArmature->getAnimation()->play("Ani_Upgrade_Writing", -1, -1, -1, kTweenEasingNone);
        writingArmature->setScale(s);
        writingArmature->setPosition(CCPoint(w / 2, h / 2 + 20));
        // Each completion of the writing movement calls onWritingMovement, which adds a particle
        // burst.
        writingArmature->getAnimation()->MovementEventSignal.connect(this, &LevelupUI::onWritingMovement);
        addChild(writingArmature, 3);
    }
    if (CCParticleSystemQuad* paper = rewardParticles("ParEffect/update_paper.plist", CCPoint(w / 2, h / 2 + 90), 30, 50)) {
        addChild(paper, 3);
    }

    if (UILayer* buttons = rewardButtonLayer(this, menuSelector(&LevelupUI::onConfirm),
                                             menuSelector(&LevelupUI::onShare), &confirmButton, &shareButton)) {
        buttons->setPosition(kLevelupButtonLayerPos);
        panel->addChild(buttons);
    }

    // The small portrait is chosen by the record's character id, e.g. 3 gives "small3.png".
    characterPicture = rewardFrameSprite(formatString("small%d.png", record->character));
    characterPicture->setPosition(kLevelupCharacterPos);
    characterPicture->setScale(1.8f * s);
    panel->addChild(characterPicture);

    rankTitleLabel = LabelTTF16Bit::createWithText(record->getOwnRankTitle().c_str(), "Arial", 40);
    if (rankTitleLabel != nullptr) {
        // The longer titles ("Assistant Soldier") shrink to the board's light between the
        // character and its edge.
        fitLabelFontToWidth(rankTitleLabel, record->getOwnRankTitle().c_str(), kRankTitleWidth);
        rankTitleLabel->setColor(CCColor3B{255, 140, 0});
        rankTitleLabel->setPosition(kLevelupRankTitlePos);
        panel->addChild(rankTitleLabel);
    }
    addStars();
    return true;
}

void LevelupUI::addStars() {
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    // The two stars sit 100 to either side of centre and 100 above it; the second gets 150 where
    // the first gets 0.
    if (CCArmature* left = playingStar(0.5f, 0, CCPoint(w / 2 - 100, h / 2 + 100))) addChild(left, 3);
    if (CCArmature* right = playingStar(0.5f, 150, CCPoint(w / 2 + 100, h / 2 + 100))) addChild(right, 3);
}

void LevelupUI::onEnter() { CCLayer::onEnter(); }

void LevelupUI::onExit() { CCLayer::onExit(); }

bool LevelupUI::touchBegan(CCTouch*, CCEvent*) { return true; }

void LevelupUI::setWidgetsEnabled(bool) {}

void LevelupUI::onShown() {
    if (CCArmature* light = loopingGoldLight()) {
        light->setPosition(kLevelupCoinRewardPos + kCoinPictureOffset);
        // The light is placed on the gold picture's spot and relies on panel having been set by
        // init.
        panel->addChild(light);
    }
}

void LevelupUI::onConfirm(CCObject*) {
    closeTopModule(true);
    // tellClosed runs after the top module is closed, and fires only if that close removed this
    // layer from the stack.
    tellClosed();
}

void LevelupUI::keyBackClicked() {
    // The base handling runs first; tellClosed then fires only if that handling took this layer
    // off the stack.
    ModuleUI::keyBackClicked();
    tellClosed();
}

void LevelupUI::tellClosed() {
    // Returns when there is no callback, or while this layer is still on the module stack.
    if (!onClosed || std::find(gModuleStack.begin(), gModuleStack.end(), this) != gModuleStack.end()) return;
    const CCScopedHold<LevelupUI> hold(this);  // the callback may drop every module
    // Moved out and cleared before the call, so a nested close cannot run the callback a second
    // time.
    const std::function<void()> closed = std::move(onClosed);
    onClosed = nullptr;
    closed();
}

void LevelupUI::onShare(CCObject*) {
    const std::string text = formatString("第%d级，我又一次超越了自己，好开心啊~", PlayerRecord::sharedPlayerRecord()->level);
    shareGame(text.c_str(), LayoutConstants::storeUrl.c_str(), "Background/lmq2.jpg", 2);
}

void LevelupUI::onWritingMovement(CCArmature*, MovementEventType eventType, const char*) {
    // Other movement events are ignored; a looping writing movement adds a new burst on every
    // loop.
    if (eventType != MovementComplete && eventType != MovementLoopComplete) return;
    const CCPoint centre(gDesignSize.width / 2, gDesignSize.height / 2);
    if (CCParticleSystemQuad* burst = rewardParticles("ParEffect/update_par.plist", centre, 20, 50)) addChild(burst, 3);
}

}  // namespace Brivel
