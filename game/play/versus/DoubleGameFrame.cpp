/*
 * Runs one player's HUD in the two-player round, where the counts show that player's slot in the
 * shared match data rather than the profile's stock. An item press first asks the world to take
 * the use; only then does payUse spend from the allowance and the stock, refresh the count, notify
 * the profile's delegates and cool the button down. buyItem charges the profile and adds to the
 * allowance. The skill button throws into the double world and recharges over the interval that
 * world reports. playerIndex picks the slot, so initForPlayer must run before the counts mean
 * anything.
 */
#include "game/play/versus/DoubleGameFrame.h"

#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/hud/HudArt.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/UIBossSkillButton.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <array>
#include <string>

namespace Brivel {

using engine2d::CCPoint;

namespace {

constexpr int kBombAchievementFrom = 11;  // the eleventh bomb and every later one report it

// Null for any kind not listed here, so callers that get it change nothing.
std::array<int, 2>* allowanceOf(Item kind) {
    DoublePlayData* data = DoublePlayData::sharedDoublePlayData();
    switch (kind) {
    case kEyeItem: return &data->eyeItems;
    case kBroomItem: return &data->broomItems;
    case kBombItem: return &data->bombItems;
    default: return nullptr;
    }
}

// A use spends one from this player's allowance and one from the profile's stock. A use with
// none left comes from the fast-buy board, which has charged for it.
void spendOne(Item kind, int player, PlayerRecord& record) {
    // An out-of-range player, an unlisted kind or an empty allowance leaves both the allowance and
    // the profile's stock untouched.
    std::array<int, 2>* allowance = allowanceOf(kind);
    if (!allowance || player < 0 || player > 1) return;
    int& own = (*allowance)[static_cast<std::size_t>(player)];
    if (own < 1) return;
    --own;
    record.takeItem(changeKindOf(kind));
}

}  // namespace

// Null when the world is not a DoublePlayWorld; every caller checks before use.
DoublePlayWorld* DoubleGameFrame::doubleWorld() const { return dynamic_cast<DoublePlayWorld*>(world); }

float DoubleGameFrame::doubleCoolDown() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Example: a cooldown of 10 and a factor of 0.5 give 5 seconds; without a profile it is 0.
    return record ? record->tuning.itemCooldown * record->tuning.doubleCooldownFactor : 0.0f;
}

bool DoubleGameFrame::attachToWorld(HudWorld* owner) {
    // The bomb count is shown once attached, read from slot 0 until initForPlayer sets the player.
    if (!GameFrame::attachToWorld(owner)) return false;
    refreshBombCount();
    return true;
}

void DoubleGameFrame::createItemButtons() {
    // Eye, bomb and broom sit in a row 80 points apart, and the skill button follows at x 265.
    createItemButton(kEyeItem, CCPoint(25, 20), this);
    createItemButton(kBombItem, CCPoint(105, 20), this);
    createItemButton(kBroomItem, CCPoint(185, 20), this);
}

void DoubleGameFrame::initForPlayer(int player) {
    playerIndex = player;
    // The skill button is made once, for the first player given; a later call for another player
    // keeps it and only refreshes the counts.
    if (!bossSkillButton) {
        // An index other than 0 or 1 makes the button for character 0.
        const int character = player == 0 || player == 1
                                  ? DoublePlayData::sharedDoublePlayData()->characters[static_cast<std::size_t>(player)]
                                  : 0;
        createBossSkillButton(character, this, CCPoint(265, 20));
    }
    refreshBombCount();
    refreshBroomCount();
    refreshEyeCount();
}

void DoubleGameFrame::rechargeBossSkill() {
    if (!bossSkillButton) return;
    DoublePlayWorld* own = doubleWorld();
    // Without the double world the charge time is 0.
    bossSkillButton->setChargeTime(static_cast<float>(own ? own->getOpponentSkillInterval() : 0));
    bossSkillButton->setState(UIBossSkillButton::kCharging);
}

void DoubleGameFrame::refreshEyeCount() {
    // An index outside 0 and 1, or a missing button, shows nothing.
    if (eyeButton && (playerIndex == 0 || playerIndex == 1)) {
        eyeButton->setCount(DoublePlayData::sharedDoublePlayData()->eyeItems[static_cast<std::size_t>(playerIndex)]);
    }
}

void DoubleGameFrame::refreshBroomCount() {
    if (broomButton && (playerIndex == 0 || playerIndex == 1)) {
        broomButton->setCount(
            DoublePlayData::sharedDoublePlayData()->broomItems[static_cast<std::size_t>(playerIndex)]);
    }
}

void DoubleGameFrame::refreshBombCount() {
    if (bombButton && (playerIndex == 0 || playerIndex == 1)) {
        bombButton->setCount(DoublePlayData::sharedDoublePlayData()->bombItems[static_cast<std::size_t>(playerIndex)]);
    }
}

// The profile's change notices only trigger a refresh, and that refresh still shows this player's
// allowance.
void DoubleGameFrame::onRecordChanged(int changeKind) {
    switch (changeKind) {
    case kRecordCoinsChanged: refreshCoinCounter(); break;
    case kRecordEyeItemsChanged: refreshEyeCount(); break;
    case kRecordBroomItemsChanged: refreshBroomCount(); break;
    case kRecordBombItemsChanged: refreshBombCount(); break;
    default: break;
    }
}

void DoubleGameFrame::refreshProgressLabel() {
    DoublePlayWorld* own = doubleWorld();
    if (!progressLabel || !own) return;
    // Example: an own score of 5 and an opponent's score of 3 read "5-3", and the font shrinks to
    // fit kProgressWidth.
    const std::string text = std::to_string(own->getScore()) + "-" + std::to_string(own->getOpponentScore());
    fitLabelFontToWidth(progressLabel, text.c_str(), kProgressWidth);
}

void DoubleGameFrame::onEyeButton(engine2d::CCObject*) {
    // itemAccepted_ records whether the world took the use; a refusal costs nothing and plays no
    // sound.
    itemAccepted_ = world && world->useEyeItem();
    if (!itemAccepted_) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundHudEye);
    payUse(kEyeItem, eyeButton);
}

void DoubleGameFrame::onBroomButton(engine2d::CCObject*) {
    itemAccepted_ = world && world->useBroomItem();
    if (!itemAccepted_) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundHudBroom);
    payUse(kBroomItem, broomButton);
}

void DoubleGameFrame::onBombButton(engine2d::CCObject*) {
    // Thrown first: a bomb the round does not take costs nothing.
    DoublePlayWorld* own = doubleWorld();
    itemAccepted_ = own && own->throwBomb();
    if (!itemAccepted_) return;
    if (countOnSave(kBombNumberKey) >= kBombAchievementFrom) {
        PlayerRecordManager::reportAchievement("grp.useBomb10");
    }
    payUse(kBombItem, bombButton);
}

void DoubleGameFrame::payUse(Item kind, UINormalSkillButton* button) {
    // Without a profile neither the allowance nor the count changes, but the button still cools
    // down. The count refreshes before the delegates hear, so onRecordChanged refreshes it again
    // with the same value.
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) {
        spendOne(kind, playerIndex, *record);
        refreshCount(kind);
        record->notifyDelegates(changeKindOf(kind));
    }
    if (button) button->takeUse(doubleCoolDown());
}

void DoubleGameFrame::refreshCount(Item kind) {
    switch (kind) {
    case kEyeItem: refreshEyeCount(); break;
    case kBroomItem: refreshBroomCount(); break;
    default: refreshBombCount(); break;
    }
}

void DoubleGameFrame::onBossSkillButton(engine2d::CCObject* sender) {
    DoublePlayWorld* own = doubleWorld();
    auto* button = dynamic_cast<UIBossSkillButton*>(sender);
    if (!own || !button) return;
    // A throw the round refuses spends nothing: the skill stays ready.
    if (!own->throwSkill(button->getWorldRotation(), button->getWorldPosition(), button->getWorldScale())) {
        button->undoFire();
        return;
    }
    // After a throw succeeds, the button recharges over the interval read again from the
    // opponent's world.
    button->setChargeTime(static_cast<float>(own->getOpponentSkillInterval()));
}

bool DoubleGameFrame::buyItem(Item kind) {
    std::array<int, 2>* allowance = allowanceOf(kind);
    // An item bought for this round only: none once the round no longer takes play.
    if (!allowance || !world || !world->takesPlay()) return false;
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The allowance grows only when the player is 0 or 1 and answerPurchase accepts the profile's
    // purchase of one item.
    const bool bought =
        record && playerIndex >= 0 && playerIndex <= 1 && answerPurchase(record->buyItem(changeKindOf(kind), 1));
    if (bought) ++(*allowance)[static_cast<std::size_t>(playerIndex)];
    // The count refreshes even after a failed purchase, so the button shows the unchanged
    // allowance.
    refreshCount(kind);
    return bought;
}

}  // namespace Brivel
