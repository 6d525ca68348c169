/*
 * Builds one player's versus result panel and handles its two buttons. create runs init, which
 * counts the round first when asked to and then builds the panel: a dim backdrop, the outcome's
 * panel and title art, both characters, both tallies and the continue and quit pills. The layer
 * sits at the screen centre, so its children are placed relative to that point, and it scales in
 * from 0.1. Both buttons save the shared PlayerRecord, clear the panel and leave the scene; they
 * differ in the rematch flag and the destination.
 */
#include "game/screens/result/MutiResultUI.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScaleTo.h"
#include "engine/core/CCScene.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/entry/DoubleGameState.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/ui/DimLayer.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UISounds.h"

#include <algorithm>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Keeps the mission notice above the dim and the panel, which are added later at the default
// order.
constexpr int kNoticeZOrder = 5;

struct OutcomePictures {
    const char* panel;
    const char* title;
};

// A tie reuses the win panel with its own title; kLose and any value other than kWin or kTie show
// the lose art.
OutcomePictures picturesOf(int outcome) {
    switch (outcome) {
        case MutiResultUI::kWin: return {"doublePlayWin.png", "winTitle.png"};
        case MutiResultUI::kTie: return {"doublePlayWin.png", "tieTitle.png"};
        default: return {"doublePlayLose.png", "loseTitle.png"};
    }
}

// A digit atlas whose first cell is '0', scaled to 0.4. It returns null when the widget cannot be
// created, and callers then skip that tally.
UILabelAtlas* tallyLabel(int count, const CCPoint& at) {
    UILabelAtlas* label = UILabelAtlas::create();
    if (label == nullptr) return nullptr;
    label->setProperty(formatString("%d", count).c_str(), "UI/labelatlas_1.png",
                       static_cast<int>(kLabelAtlasCellSize.width), static_cast<int>(kLabelAtlasCellSize.height), "0");
    label->setScale(0.4f);
    label->setPosition(at);
    return label;
}

// Both pills share one texture and fire on release; each caller adds its own caption.
MyUIButton* panelButton(const CCPoint& at, CCObject* target, CCMenuHandlerSelector handler) {
    MyUIButton* button = MyUIButton::create(false);
    if (button == nullptr) return nullptr;
    button->addReleaseEvent(target, handler);
    button->loadNormalTexture("btn_levelup_ok.png", kUITextureKindSpriteFrame);
    button->setPosition(at);
    button->setTouchEnabled(true);
    return button;
}

}  // namespace

MutiResultUI* MutiResultUI::create(int outcome, int ownCharacter, int opponentCharacter, int ownCount,
                                   int opponentCount, int countRound) {
    // Captures the arguments by value so init still has them when ccCreateWith calls the lambda.
    return ccCreateWith(new MutiResultUI(), [=](MutiResultUI* panel) {
        return panel->init(outcome, ownCharacter, opponentCharacter, ownCount, opponentCount, countRound);
    });
}

bool MutiResultUI::init(int outcome, int ownCharacter, int opponentCharacter, int ownCount, int opponentCount,
                        int counted) {
    if (!CCLayer::init()) return false;
    // Only 1 counts; any other value leaves the record alone. Any mission notice is added here,
    // before the panel is built.
    if (counted == 1) countRound();
    addPanel(outcome, ownCharacter, opponentCharacter, ownCount, opponentCount);
    return true;
}

void MutiResultUI::countRound() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return;
    record->countOne(PlayerRecord::Tally::kDoubleRounds);
    // Passes the saved versus-round count; a node comes back only when there is a notice to show.
    if (CCNode* notice = progressMissionWithNotice(kVersusRoundsMission, record->countOnSave(kMultyPlayKey))) {
        addChild(notice, kNoticeZOrder);
    }
    // A versus round is never kept: what its end counts is saved with it, or a close loses it.
    record->save();
}

void MutiResultUI::addPanel(int outcome, int ownCharacter, int opponentCharacter, int ownCount, int opponentCount) {
    const float width = gDesignSize.width;
    const float height = gDesignSize.height;
    const ScreenDeviceClass device = screenDeviceClass();
    // The dim sprite is stretched vertically by 0.9 on tablets and 1.25 elsewhere, and sits at the
    // layer's origin, the screen centre.
    if (CCSprite* dim = createDimLayer()) {
        dim->setPosition(CCPointZero);
        dim->setScaleY(dim->getScaleY() * (device == ScreenDeviceClass::kTablet ? 0.9f : 1.25f));
        addChild(dim);
    }
    setPosition(CCPoint(width / 2, height / 2));
    // These calls override the one above: four-inch phones end 40 points left of centre, and
    // tablets 22 points below it.
    if (device == ScreenDeviceClass::kFourInchPhone) setPosition(CCPoint(width / 2 - 40, height / 2));
    if (device == ScreenDeviceClass::kTablet) setPosition(CCPoint(width / 2, height / 2 - 22));
    setScale(0.1f);
    runAction(CCScaleTo::create(0.1f, 1.0f));

    const OutcomePictures pictures = picturesOf(outcome);
    CCSprite* panel = rewardFrameSprite(pictures.panel);
    const CCSize size = panel->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // Fits the art with its width against the design height and its height against the design
        // width. A 400×300 panel on a 480×320 design gives min(0.8, 1.6) = 0.8, or 0.96 on a
        // four-inch phone. A zero-size frame keeps its scale unchanged.
        float scale = std::min(height / size.width, width / size.height);
        if (device == ScreenDeviceClass::kFourInchPhone) scale *= 1.2f;
        panel->setScale(scale);
    }
    panel->setPosition(CCPoint(7, 0));
    addChild(panel);

    CCSprite* title = rewardFrameSprite(pictures.title);
    title->setPosition(kVersusResultTitlePos);
    panel->addChild(title);
    // Character art is found by number; the player's own character is mirrored, the opponent's is
    // not.
    CCSprite* own = rewardFrameSprite(formatString("big%d.png", ownCharacter));
    own->setFlipX(true);
    own->setScale(0.4f);
    own->setPosition(kVersusResultPlayer1CharacterPos);
    panel->addChild(own);
    CCSprite* opponent = rewardFrameSprite(formatString("big%d.png", opponentCharacter));
    opponent->setScale(0.4f);
    opponent->setPosition(kVersusResultPlayer2CharacterPos);
    panel->addChild(opponent);

    UILayer* uiLayer = UILayer::create();
    // Without the UI layer the panel keeps its pictures but has no tallies or buttons.
    if (uiLayer == nullptr) return;
    if (UILabelAtlas* label = tallyLabel(ownCount, kVersusResultPlayer1ScorePos)) uiLayer->addWidget(label);
    if (UILabelAtlas* label = tallyLabel(opponentCount, kVersusResultPlayer2ScorePos)) uiLayer->addWidget(label);
    MyUIButton* again = panelButton(kVersusResultContinuePos, this, menuSelector(&MutiResultUI::onContinueClicked));
    if (again != nullptr) {
        again->setText(localizedText("continue").c_str());
        again->setFontSize(30);
        again->setTitleRotation(3);
        uiLayer->addWidget(again);
    }
    LabelTTF16Bit* quitCaption = nullptr;
    if (MyUIButton* quit = panelButton(kVersusResultQuitPos, this, menuSelector(&MutiResultUI::onQuitClicked))) {
        quit->setFlipX(true);
        // Quit's caption is a separate label in a node container on the button rather than the
        // button's title, and it tilts the opposite way from continue's.
        quitCaption = LabelTTF16Bit::createWithText(localizedText("Quit").c_str(), "Arial", 30);
        if (quitCaption != nullptr) {
            quitCaption->setRotation(-3);
            if (UINodeContainer* holder = UINodeContainer::create()) {
                holder->addNode(quitCaption);
                quit->addChild(holder);
            }
        }
        uiLayer->addWidget(quit);
    }
    // Both captions in one size, clear of the pills' rounded ends.
    if (again != nullptr) {
        // Runs only when the continue button exists, because its width sets the room; quitCaption
        // may still be null at this point.
        fitLabelsToOneSize({again->getTitle(), quitCaption}, kPillCaptionRoom * again->getContentSize().width);
    }
    // Moves the tallies and buttons together, in the panel's coordinates.
    uiLayer->setPosition(CCPoint(-35, -25));
    panel->addChild(uiLayer);
}

void MutiResultUI::onContinueClicked(CCObject*) {
    // Children go first so their buttons cannot fire again while the next scene is made.
    removeAllChildrenWithCleanup(true);
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    // True marks the next two-player round as a rematch with the same players.
    doublePlayRematch = true;
    CCScene* next = DoubleGameState::scene();
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->save();
    if (next != nullptr) CCDirector::sharedDirector()->replaceScene(next);
}

void MutiResultUI::onQuitClicked(CCObject*) {
    // Quit saves before anything is torn down, while continue builds the next scene first and
    // saves after.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->save();
    removeAllChildrenWithCleanup(true);
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    doublePlayRematch = false;
    showMainMenu();
}

}  // namespace Brivel
