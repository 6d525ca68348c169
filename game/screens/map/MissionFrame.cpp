/*
 * Builds and runs the mission board layer. initWithMission looks up the mission and adds a dim
 * layer and a board node holding the picture, the player's head, the button, the texts and the
 * reward rows. A finished board is then placed in the middle with a stamp armature; an offered
 * board is parked left of the screen and the per-frame update starts. update slides the board
 * right while fading the dim in, stops advancing it at the middle until the button sets closing,
 * then slides it out, fades the dim away and tells the delegate once it is past one and a half
 * screen widths. A finished board never runs update; its button empties the layer instead. init
 * clears delegate, so the owner sets it after create.
 */
#include "game/screens/map/MissionFrame.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCMenu.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/play/round/MissionFrameDelegate.h"
#include "game/screens/common/DesignSize.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/DimLayer.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>
#include <cstdint>

namespace Brivel {

using namespace engine2d;

namespace {

constexpr SoundId kSoundOffered = 520;
constexpr SoundId kSoundFinished = 522;
constexpr SoundId kSoundStamp = 523;
constexpr const char* kBoardFont = "Arial";
constexpr float kButtonCaptionSize = 40;
constexpr const char* kStampMovement = "Ani_TaskTips_Stamp";
constexpr const char* kStampHoldMovement = "Ani_TaskTips_Stamp_continuance";

// Every board piece is sized by the global artwork scale through this one function.
float uiScale() { return gArtworkScale; }

// Same fallback as the map's sprites: a missing frame logs once and gives an empty sprite, so the
// board keeps its layout.
CCSprite* boardSprite(const std::string& name) {
    if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name.c_str())) {
        return CCSprite::createWithSpriteFrame(frame);
    }
    ccLog(LogLevel::Warning, "mission board", "no sprite frame '%s'", name.c_str());
    return CCSprite::create();
}

// Size within the parent: content times the node's own scale, leaving out any ancestor's scale.
CCSize scaledSize(CCNode* node) {
    return CCSize(node->getContentSize().width * node->getScaleX(), node->getContentSize().height * node->getScaleY());
}

// With no player record the rewards are shown at level 1.
int playerLevel() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    return record ? record->level : 1;
}

}  // namespace

MissionFrame* MissionFrame::create(int missionId, bool finished) {
    return ccCreateWith(new MissionFrame(),
                        [missionId, finished](MissionFrame* frame) { return frame->initWithMission(missionId, finished); });
}

bool MissionFrame::initWithMission(int missionId, bool isFinished) {
    if (!CCLayer::init()) return false;
    const MissionManager* missions = MissionManager::sharedManager();
    // The pointer belongs to the mission manager; the board only reads through it.
    mission = missions ? missions->findMissionInfo(missionId) : nullptr;
    if (!mission) {
        ccLog(LogLevel::Warning, "mission board", "no mission %d", missionId);
        // Fails before anything is built, so create gives null for an unknown mission.
        return false;
    }
    finished = isFinished;
    dimLayer = createDimLayer();
    // The dim layer may be absent; every later use checks it for null.
    if (dimLayer) addChild(dimLayer);

    board = CCNode::create();
    CCSprite* picture = boardSprite("missionBoard.png");
    picture->setScale(uiScale());
    board->addChild(picture);
    // bw and bh are the picture's scaled size. The picture sits at the board node's origin, so
    // every other piece is placed by offsets from the board's centre.
    const CCSize boardSize = scaledSize(picture);
    const float bw = boardSize.width;
    const float bh = boardSize.height;

    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The head frame is picked by the record's character, or 0 without a record.
    CCSprite* head = boardSprite(formatString("small%d.png", record ? record->character : 0));
    head->setScale(uiScale());
    // On the board's left edge, lowered from the top edge by 0.3 of the head's own height.
    head->setPosition(CCPoint(-bw / 2, bh / 2 - 0.3f * scaledSize(head).height));
    board->addChild(head);

    // finished has to be set before these calls, since the button caption and the reward level
    // both read it.
    addButton(bw, bh);
    addTexts(bw, bh);
    addRewardRows(bw, bh);

    // closing false lets update slide the board in before it slides out.
    closing = false;
    if (finished) {
        extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "animation/Ani8_5.png", "animation/Ani8_5.plist", "animation/Ani_TaskTips_Stamp.ExportJson");
        // Created without playing. playStamp starts the stamp movement, and the movement handler
        // then switches to the hold movement.
        stamp = extension::CCArmature::create(kStampMovement);
        if (stamp) {
            stamp->setScale(uiScale());
            stamp->setPosition(CCPoint(0, 0));
            stamp->getAnimation()->MovementEventSignal.connect(this, &MissionFrame::onStampMovementEvent);
            board->addChild(stamp);
        }
        // A finished board stands in the middle at once, and since update is never scheduled it
        // never moves.
        boardPos = CCPoint(designWidth() / 2, designHeight() / 2);
        SoundManager::sharedSoundManager()->playEffect(kSoundFinished);
    } else {
        scheduleUpdate();
        // The board's centre starts half a screen left of the left edge. At 1000 points a second
        // on a 960-point-wide design it reaches the middle in 0.96 s.
        boardPos = CCPoint(-designWidth() / 2, designHeight() / 2);
        SoundManager::sharedSoundManager()->playEffect(kSoundOffered);
    }
    board->setPosition(boardPos);
    board->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Applied over the children's uiScale, so bw and bh are board-local and the board shows 1.2
    // times larger.
    board->setScale(kBoardScale);
    addChild(board);
    delegate = nullptr;
    // Starting at 1, the dim climbs 10 a frame and reaches the 180 cap on the 18th frame (1 + 180
    // = 181, capped).
    dimOpacity = 1;
    return true;
}

void MissionFrame::addButton(float bw, float bh) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("btnGamblingConfirm.png");
    // The caption key follows finished: "complete" for a finished board, "receive" for an offered
    // one.
    const std::string caption = LocaleTable::sharedLocaleTable()->localize(finished ? "complete" : "receive");
    CCMenuItemSingleImage* item =
        CCMenuItemSingleImage::create(frame, caption, this, menuSelector(&MissionFrame::onButtonClicked), false, true,
                                      kBoardFont, kButtonCaptionSize, 0, CCPoint(2, -2));
    if (!item) return;
    item->setScale(uiScale() * 0.7f);
    // On the board's lower edge, below the reward row.
    item->setPosition(CCPoint(-0.01f * bw, -bh / 2));
    CCMenu* menu = CCMenu::create(item, nullptr);
    if (!menu) return;
    menu->setPosition(CCPoint(0, 0));
    board->addChild(menu, 1);
}

void MissionFrame::addTexts(float bw, float bh) {
    // A fifth of the board's height above its centre, in black.
    if (LabelTTF16Bit* title = createCaptionLabel(mission->title.c_str(), kBoardFont, 20)) {
        title->setColor(CCColor3B{0, 0, 0});
        title->setPosition(CCPoint(0, bh / 5));
        board->addChild(title);
    }
    const std::string description = MissionManager::sharedManager()->formatDescription(*mission);
    if (LabelTTF16Bit* text =
            createFittedLabel(description.c_str(), kBoardFont, 14, CCSize(0.8f * bw, bh), kCCTextAlignmentCenter)) {
        text->setColor(kPanelTextColor);
        text->setPosition(CCPoint(0, -bh / 2.7f));
        board->addChild(text);
    }
}

void MissionFrame::addRewardRows(float bw, float bh) {
    // Both amounts are read at one level, and a row is only drawn when its amount is above zero.
    const int coins = mission->shownCoins(rewardLevel());
    const int exp = mission->shownExp(rewardLevel());
    // Stays 0 without coins, so the exp row then sits at the board's centre height (0.97 × 0).
    float baseY = 0;
    if (coins > 0) {
        CCSprite* gold = boardSprite("gold.png");
        const CCSize goldSize(gold->getContentSize().width * uiScale(), gold->getContentSize().height * uiScale());
        // The bottom edge plus 0.7 of the coin's height: with bh 400 and a 100-high coin, baseY is
        // -200 + 70 = -130, and the coin is drawn at -127.4.
        baseY = -bh / 2 + 1.4f * goldSize.height / 2;
        // goldSize was measured at full uiScale, while the coin is drawn at 0.3 of it, so the
        // offsets use the larger footprint.
        gold->setScale(0.3f * uiScale());
        gold->setPosition(CCPoint(goldSize.width / 2, 0.98f * baseY));
        board->addChild(gold);
        if (LabelTTF16Bit* amount = createCaptionLabel(formatString("%d", coins).c_str(), kBoardFont, 18)) {
            amount->setColor(kPanelTextColor);
            amount->setPosition(CCPoint(goldSize.width, 0.98f * baseY));
            board->addChild(amount);
        }
    }
    if (exp > 0) {
        CCSprite* expText = boardSprite("expText.png");
        expText->setScale(uiScale());
        // The exp caption sits in from the board's left edge by its own width, and its amount is
        // left of centre by 1.4 of the amount's width.
        expText->setPosition(CCPoint(-bw / 2 + scaledSize(expText).width, 0.97f * baseY));
        board->addChild(expText);
        if (LabelTTF16Bit* amount = createCaptionLabel(formatString("%d", exp).c_str(), kBoardFont, 18)) {
            amount->setColor(kPanelTextColor);
            amount->setPosition(CCPoint(-1.4f * scaledSize(amount).width, 0.98f * baseY));
            board->addChild(amount);
        }
    }
}

void MissionFrame::playStamp() {
    // An offered board has no stamp, so this does nothing there.
    if (!stamp) return;
    stamp->getAnimation()->play(kStampMovement, -1, -1, -1, extension::kTweenEasingNone);
    SoundManager::sharedSoundManager()->playEffect(kSoundStamp);
}

void MissionFrame::onStampMovementEvent(extension::CCArmature*, extension::MovementEventType eventType, const char*) {
    // Start events are ignored. Completions of the hold movement also land here and start the hold
    // again, so it keeps playing.
    if (eventType != extension::MovementComplete && eventType != extension::MovementLoopComplete) return;
    if (stamp) stamp->getAnimation()->play(kStampHoldMovement, -1, -1, -1, extension::kTweenEasingNone);
}

void MissionFrame::update(float dt) {
    // tellDelegate may make the owner release this layer, so the hold keeps it alive to the end of
    // the frame.
    const CCScopedHold<MissionFrame> hold(this);  // the owner may let the board go when told
    // On reaching the middle while not closing, the dim is pinned at full, boardPos is held at the
    // middle and the frame stops here.
    if (!closing && boardPos.x >= designWidth() / 2) {
        dimOpacity = kDimOpacity;
        boardPos.x = designWidth() / 2;
        return;
    }
    // Unscheduling first means the delegate is told only once, even though the rest of this frame
    // still runs.
    if (boardPos.x > 1.5f * designWidth()) {
        unscheduleUpdate();
        tellDelegate();
    }
    if (closing) {
        // Fading from 180 takes 18 frames to reach 0; the 19th goes to -10, is clamped to 0 and
        // hides the dim layer.
        dimOpacity -= kDimStep;
        if (dimOpacity < 0) {
            dimOpacity = 0;
            if (dimLayer) dimLayer->setVisible(false);
        }
    } else {
        dimOpacity = std::min(dimOpacity + kDimStep, kDimOpacity);
    }
    // Opacity only reaches the screen when the dim layer is a sprite; otherwise only the number
    // changes.
    if (auto* dim = dynamic_cast<CCSprite*>(dimLayer)) dim->setOpacity(static_cast<std::uint8_t>(dimOpacity));
    // The step depends on the frame time, so the slide speed is the same at any frame rate.
    boardPos.x += dt * kSlideSpeed;
    board->setPosition(boardPos);
}

void MissionFrame::onButtonClicked(CCObject*) {
    const CCScopedHold<MissionFrame> hold(this);  // the children go, and the owner may let the board go
    closing = true;
    // For an offered board the click only sets closing, and update carries out the slide-out and
    // the delegate call.
    if (!finished) return;
    const bool levelUpShown = openOwedLevelUp();
    // The pointers are cleared with the children so that playStamp, the movement handler and
    // tellDelegate's callers find null instead of removed nodes.
    removeAllChildren();
    board = nullptr;
    dimLayer = nullptr;
    stamp = nullptr;
    // The delegate hears exactly once: here, or from the level-up's onClosed.
    if (!levelUpShown) tellDelegate();
}

int MissionFrame::rewardLevel() const {
    const MissionManager* missions = MissionManager::sharedManager();
    // Only a finished mission looks up its payment; an offered one, or a finished one without a
    // payment, shows the player's current level.
    const MissionManager::Payment* payment = finished && missions ? missions->paymentOf(mission->missionID) : nullptr;
    return payment ? payment->level : playerLevel();
}

// The mission paid as it finished; a level its experience gained is shown here, once. The owner
// hears of the board when the level-up closes: a round's world leaves for its result screen then.
bool MissionFrame::openOwedLevelUp() {
    const MissionManager* missions = MissionManager::sharedManager();
    const MissionManager::Payment* payment = missions ? missions->paymentOf(mission->missionID) : nullptr;
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Opens nothing unless a module state exists, the payment raised at least one level and the
    // record still owes a level-up; otherwise the caller tells the delegate itself.
    if (!gCurrentModuleState || !payment || payment->levelsGained <= 0 || !record || record->levelUpsOwed() <= 0) {
        return false;
    }
    auto* levelUp = new LevelupUI();
    // The retained handle keeps this layer alive until the level-up closes, even though its
    // children are already gone.
    levelUp->onClosed = [frame = CCRetained<MissionFrame>(this)] { frame->tellDelegate(); };
    showModule(levelUp, kModuleModeStacking);
    return true;
}

void MissionFrame::tellDelegate() {
    // The delegate is not owned; with none set nothing happens.
    if (delegate) delegate->onMissionFrameClosed();
}

}  // namespace Brivel
