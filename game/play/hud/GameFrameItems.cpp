/*
 * Builds and runs the round's item buttons and the boss skill button. createItemButtons picks the
 * layout by play mode, and createItemButton wraps each button in its own menu and stores it in the
 * member for its kind. A tap goes to the matching handler, which first asks the HudWorld to use
 * the item. Only when the world accepts does the handler start the cool-down, take an item from
 * the PlayerRecord and play a sound; itemAccepted_ carries that outcome back to useItemByKind.
 * pauseHud, resumeHud and updateItemButtons act on every button present, and onRecordChanged keeps
 * the counts in step with the record.
 */
#include "game/play/hud/GameFrame.h"

#include "engine/base/CCRetained.h"
#include "engine/base/NumberConversion.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/HudWorld.h"
#include "game/play/round/RoundScreens.h"
#include "game/play/hud/UIBossSkillButton.h"
#include "game/play/hud/UINormalSkillButton.h"

namespace Brivel {

using engine2d::CCPoint;

namespace {

constexpr int kNoticeFontSize = 30;
constexpr float kEyeTimeBonus = 5.0f;  // seconds

bool guideRunning() { return GuideStepManager::sharedGuideStepManager()->isGuideActive(); }

void playEffect(SoundId id) { SoundManager::sharedSoundManager()->playEffect(id); }

}  // namespace

// The record's cool-down is truncated to whole seconds, then halved by integer division under the
// half-cool-down buff: 7.8 becomes 7, then 3. Without a record it is 0.
float GameFrame::itemCoolDown() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    int seconds = record ? engine2d::ccTruncateToInt(record->tuning.itemCooldown) : 0;
    if (NextGameBuffs::sharedBuffs()->isActive(kBuffHalfCoolDown)) seconds /= 2;
    return static_cast<float>(seconds);
}

void GameFrame::createItemButtons() {
    // This frame is passed as the buttons' fast-buy owner only when the "FastBuy" online setting
    // is exactly 1; otherwise they get null.
    GameFrame* fastBuyOwner = OutsideServices::shared().getOnlineConfigInt("FastBuy", 0) == 1 ? this : nullptr;
    createItemButton(kEyeItem, CCPoint(25, 20), fastBuyOwner);
    // The coin level has no clock button: the eye sits at x 25 and the broom at 105. Other modes
    // put the eye at 25, the clock at 105 and the broom at 185.
    if (playMode() == kCoinLevelMode) {
        createItemButton(kBroomItem, CCPoint(105, 20), fastBuyOwner);
    } else {
        createItemButton(kClockItem, CCPoint(105, 20), fastBuyOwner);
        createItemButton(kBroomItem, CCPoint(185, 20), fastBuyOwner);
    }
}

UINormalSkillButton* GameFrame::createItemButton(Item kind, const CCPoint& position, GameFrame* fastBuyOwner) {
    // By item: eye, clock, broom, bomb.
    static const engine2d::CCMenuHandlerSelector kHandlers[] = {
        engine2d::menuSelector(&GameFrame::onEyeButton), engine2d::menuSelector(&GameFrame::onClockButton),
        engine2d::menuSelector(&GameFrame::onBroomButton), engine2d::menuSelector(&GameFrame::onBombButton)};
    // kHandlers is indexed by kind itself, so this range check keeps the lookup inside the table's
    // four entries.
    if (kind < kEyeItem || kind > kBombItem) return nullptr;
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Without a record every kind starts at 3; with one, only the bomb keeps 3.
    int count = 3;  // bombs of the two-player round
    if (record && kind == kEyeItem) count = record->eyeItems;
    if (record && kind == kClockItem) count = record->clockItems;
    if (record && kind == kBroomItem) count = record->broomItems;
    // The button's starting cool-down is the record's whole seconds, without the halving that
    // itemCoolDown applies at each use.
    const float coolDown =
        record ? static_cast<float>(engine2d::ccTruncateToInt(record->tuning.itemCooldown)) : 0.0f;
    UINormalSkillButton* button =
        UINormalSkillButton::create(kind, this, kHandlers[kind], fastBuyOwner, count, coolDown, world);
    if (!button) return nullptr;
    button->setScale(gArtworkScale);
    button->setPosition(position);
    // Each button gets its own menu at the origin, so the button's position reads in the frame's
    // coordinates; the menu is added at z 2.
    BVMenu* menu = BVMenu::create(button, nullptr);
    if (!menu) return nullptr;
    menu->setPosition(CCPoint(0, 0));
    addChild(menu, 2);
    // A reference to the member that holds this kind; a bomb, the only other kind to reach here,
    // lands in bombButton.
    UINormalSkillButton*& slot = kind == kEyeItem     ? eyeButton
                                 : kind == kClockItem ? clockButton
                                 : kind == kBroomItem ? broomButton
                                                      : bombButton;
    slot = button;
    // The bomb's menu is not kept in a member.
    if (kind == kEyeItem) eyeMenu = menu;
    if (kind == kClockItem) clockMenu = menu;
    if (kind == kBroomItem) broomMenu = menu;
    return button;
}

void GameFrame::createBossSkillButton(int character, engine2d::CCObject* target, const CCPoint& position) {
    UIBossSkillButton* button =
        UIBossSkillButton::create(character, target, engine2d::menuSelector(&GameFrame::onBossSkillButton));
    if (!button) return;
    button->setScale(gArtworkScale);
    button->setPosition(position);
    BVMenu* menu = BVMenu::create(button, nullptr);
    if (!menu) return;
    menu->setPosition(CCPoint(0, 0));
    addChild(menu, 2);
    bossSkillButton = button;
}

UINormalSkillButton* GameFrame::getItemButton(Item kind) const {
    switch (kind) {
    case kEyeItem: return eyeButton;
    case kClockItem: return clockButton;
    case kBroomItem: return broomButton;
    case kBombItem: return bombButton;
    default: return nullptr;
    }
}

void GameFrame::refreshEyeCount() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (eyeButton && record) eyeButton->setCount(record->eyeItems);
}

void GameFrame::refreshClockCount() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (clockButton && record) clockButton->setCount(record->clockItems);
}

void GameFrame::refreshBroomCount() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (broomButton && record) broomButton->setCount(record->broomItems);
}

// Change kinds other than these four are ignored.
void GameFrame::onRecordChanged(int changeKind) {
    switch (changeKind) {
    case kRecordCoinsChanged: refreshCoinCounter(); break;
    case kRecordEyeItemsChanged: refreshEyeCount(); break;
    case kRecordClockItemsChanged: refreshClockCount(); break;
    case kRecordBroomItemsChanged: refreshBroomCount(); break;
    default: break;
    }
}

void GameFrame::pauseHud() {
    // Empty slots are skipped, such as the clock in the coin level or a bomb that was never made.
    for (UINormalSkillButton* button : {eyeButton, clockButton, broomButton, bombButton}) {
        if (button) button->setEnabled(false);
    }
    if (bossSkillButton) bossSkillButton->setEnabled(false);
    if (pauseMenu) pauseMenu->setEnabled(false);
}

void GameFrame::resumeHud() {
    for (UINormalSkillButton* button : {eyeButton, clockButton, broomButton, bombButton}) {
        if (button) button->setEnabled(true);
    }
    if (bossSkillButton) bossSkillButton->setEnabled(true);
    if (pauseMenu) pauseMenu->setEnabled(true);
}

void GameFrame::updateItemButtons(float dt) {
    for (UINormalSkillButton* button : {eyeButton, clockButton, broomButton, bombButton}) {
        if (button) button->update(dt);
    }
    if (bossSkillButton) bossSkillButton->update(dt);
}

bool GameFrame::useItemByKind(Item kind) {
    // Preset to true so the handler's own verdict is what returns; the bomb handler always sets
    // false. An unknown kind returns false without calling any handler.
    itemAccepted_ = true;
    switch (kind) {
    case kEyeItem: onEyeButton(eyeButton); break;
    case kClockItem: onClockButton(clockButton); break;
    case kBroomItem: onBroomButton(broomButton); break;
    case kBombItem: onBombButton(bombButton); break;
    default: return false;
    }
    return itemAccepted_;
}

bool GameFrame::buyItem(Item) { return false; }

// Each item handler asks the round first: a use it refuses costs neither the item nor the
// cool-down.
void GameFrame::onEyeButton(engine2d::CCObject*) {
    // world is checked here, so every later use of world in this handler runs only with a world
    // present.
    itemAccepted_ = world && world->useEyeItem();
    if (!itemAccepted_) return;
    // The cool-down starts even during the tutorial; the item itself is taken only outside it.
    if (eyeButton) eyeButton->takeUse(itemCoolDown());
    // While the guide runs, no item is taken, no sound plays and no time bonus is given.
    if (guideRunning()) return;
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!record) return;
    const int left = record->takeItem(kRecordEyeItemsChanged);
    // Only the eye handler notifies the record's delegates here, which can come back through
    // onRecordChanged to refreshEyeCount.
    record->notifyDelegates(kRecordEyeItemsChanged);
    if (eyeButton) eyeButton->setCount(left);
    playEffect(kSoundHudEye);
    // A tuning flag gives the eye a bonus of kEyeTimeBonus, 5 seconds, on the clock.
    if (record->tuning.eyeTimeBonus) world->addTime(kEyeTimeBonus);
}

void GameFrame::onClockButton(engine2d::CCObject*) {
    itemAccepted_ = world && world->useClockItem();
    if (!itemAccepted_) {
        // A round that takes the clock refuses it only when the clock is full, which the world
        // shows over the board; no notice, whose tap would cost the seconds the clock runs down.
        if (world && world->takesPlay()) playEffect(kSoundRefused);
        return;
    }
    // As with the eye, the cool-down starts before the guide and record checks.
    if (clockButton) clockButton->takeUse(itemCoolDown());
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (guideRunning() || !record) return;
    const int left = record->takeItem(kRecordClockItemsChanged);
    if (clockButton) clockButton->setCount(left);
    playEffect(kSoundHudClock);
}

void GameFrame::onBroomButton(engine2d::CCObject*) {
    // Only a round that takes the broom may find the board too clean for it.
    itemAccepted_ = world && world->takesPlay() && world->useBroomItem();
    if (!itemAccepted_) {
        // A refusal while the round takes play shows the clean-board notice; while it does not,
        // the refusal is silent.
        if (world && world->takesPlay()) showCleanBoardPrompt();
        return;
    }
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!guideRunning() && record) {
        const int left = record->takeItem(kRecordBroomItemsChanged);
        if (broomButton) broomButton->setCount(left);
        playEffect(kSoundHudBroom);
    }
    // The broom's cool-down comes after the record step and also runs during the tutorial.
    if (broomButton) broomButton->takeUse(itemCoolDown());
}

// The bomb is always refused here, so useItemByKind(kBombItem) returns false.
void GameFrame::onBombButton(engine2d::CCObject*) { itemAccepted_ = false; }

void GameFrame::onBossSkillButton(engine2d::CCObject*) {}

void GameFrame::onPauseButton(engine2d::CCObject*) {
    if (world) world->pauseRound();
}

void GameFrame::showCleanBoardPrompt() { showNotice("Too clean to use this skill"); }

void GameFrame::showNotice(const char* message) {
    // The notice is centred on the design size, not the frame.
    const CCPoint centre(gDesignSize.width / 2, gDesignSize.height / 2);
    RoundScreens::shared().showNoticeAt(centre, "Notice", LocaleTable::sharedLocaleTable()->localize(message),
                                        kNoticeFontSize);
}

void GameFrame::adoptMenu(BVMenu* menu) {
    // A menu that is already this frame's child is left as is.
    if (!menu || menu->getParent() == this) return;
    // Held across the remove and re-add, so dropping it from its old parent cannot free it before
    // addChild takes it.
    const engine2d::CCScopedHold hold(menu);
    menu->removeFromParentAndCleanup(false);
    addChild(menu, 2);
}

}  // namespace Brivel
