// The player panel's skill page: one row per skill type, upgrades for coins.

#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIScrollView.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCLabelTTF.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SkillInfo.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/play/hud/HudSounds.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/player/PlayerEditTints.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// Tags for finding a row's children again with getChildByTag. The stars use tags 1 to maxLevel
// inside their own container, so they cannot clash with these.
constexpr int kCostTag = 1000;
constexpr int kRowCoinTag = 1001;
constexpr int kRowTextTag = 1002;
constexpr int kIconTag = 1003;
constexpr int kStarsTag = 1004;
// Tags handed to showPrompt for the max-level prompt and the not-yet-unlocked prompt.
constexpr int kPromptMaxLevel = 4;
constexpr int kPromptRequirement = 2;
constexpr SoundId kSoundUpgraded = 300;
// Rows are 150 units tall before their 0.5 scale, so the row in slot t is laid at y = 75 × t; slot
// 3 sits at 225.
constexpr float kSkillRowPitch = 150 * 0.5f;
// The name's line in the row's unscaled units: right of the icon, below the row's top border.
constexpr float kSkillNameLeft = 125;
// Name line: from x 125 to 24 short of the row's right end, 32 tall, with its top 9 below the
// row's top.
constexpr float kSkillNameRightPad = 24;
constexpr float kSkillNameTop = 9;
constexpr float kSkillNameHeight = 32;
// The description's box: right of the icon, left of the cost's coin, below the stars.
const CCRect kSkillTextBox(125, 12, 241, 42);

// Indexed by skill type, so the order must follow the type numbering used by the skill table and
// skillSlots.
constexpr const char* kSkillIcons[PlayerEditUI::kSkillCount] = {
    "The-Strength.png",  "Ex_time.png",  "Time-Rocket.png",    "Explorer.png",  "Manoeuvring.png",
    "No-mistake.png",    "Vacuum-Cleaner.png", "Duelist.png",  "Good-Luck.png", "Mammon.png",
    "Final-Award-Add.png", "Endless-Timer.png", "God-of-time.png", "Time-Machine.png", "Experience.png"};

// Null when the table isn't loaded or has no such type; callers treat that as nothing to show.
const SkillInfo* skillOf(int type) {
    const SkillTable* table = SkillTable::sharedTable();
    return table != nullptr ? table->findSkill(type) : nullptr;
}

int levelOf(int type) { return PlayerRecord::sharedPlayerRecord()->getSkillLevel(type); }

// Out-of-range types and a missing table give 0 unlocked levels, so such a type never counts as
// open by requirement.
int unlockedOf(int type) {
    const SkillTable* table = SkillTable::sharedTable();
    return table != nullptr && type >= 0 && type < PlayerEditUI::kSkillCount
               ? table->unlockedLevels[static_cast<std::size_t>(type)]
               : 0;
}

// The label a text holder of a row or card shows.
CCLabelTTF* textLabelOf(UIWidget* holder) {
    // Null unless the holder is a node container whose node is a label.
    auto* container = dynamic_cast<UINodeContainer*>(holder);
    return container != nullptr ? dynamic_cast<CCLabelTTF*>(container->getNode()) : nullptr;
}

// The widest centred text at the point that stays inside the row.
float rowTextWidth(UIWidget* row, const CCPoint& at) {
    const float width = row->getContentSize().width;
    // Twice the distance to the nearer side edge, less a 20 margin: width 400 and x 150 give 2 ×
    // 150 − 20 = 280.
    return 2 * std::min(at.x, width - at.x) - 20;
}

// A description in up to two lines between the icon and the cost, below the stars: the font
// starts where one long line would fold into two and steps down until the lines fit.
void fitDescription(CCLabelTTF* text, const std::string& description) {
    constexpr float kFullSize = 30;
    text->setDimensions(CCSizeZero);
    text->setFontSize(kFullSize);
    text->setString(description.c_str());
    // Width of the whole text on one line at size 30, before any wrapping.
    const float oneLine = text->getContentSize().width;
    float size = kFullSize;
    if (oneLine > kSkillTextBox.size.width) {
        size = std::floor(std::min(kFullSize, kFullSize * 2 * kSkillTextBox.size.width / oneLine));
    }
    text->setHorizontalAlignment(kCCTextAlignmentCenter);
    text->setDimensions(CCSize(kSkillTextBox.size.width, 0));
    text->setFontSize(size);
    while (text->getContentSize().height > kSkillTextBox.size.height && size > 1) text->setFontSize(--size);
}

// Price of the level after the current one; 0 for an unknown type.
int costOfNext(int type) {
    const SkillInfo* skill = skillOf(type);
    return skill != nullptr ? PlayerEditUI::skillUpgradeCost(skill->upgradePrice, skill->maxLevel, levelOf(type)) : 0;
}

}  // namespace

// Multiplies the base price by a step for the current level. Skills of up to 6 levels use the
// short table and longer ones the long table. Base 50, max 5 and level 2 give 50 × 10 = 500. A
// negative level, or a level past its table's end, costs 0.
int PlayerEditUI::skillUpgradeCost(int costBase, int maxLevel, int skillLevel) {
    static constexpr int kShort[] = {1, 3, 10, 40, 100, 200};
    static constexpr int kLong[] = {1, 2, 5, 10, 20, 50, 100, 200};
    if (skillLevel < 0) return 0;
    if (maxLevel <= 6) return skillLevel < 6 ? costBase * kShort[skillLevel] : 0;
    return skillLevel < 8 ? costBase * kLong[skillLevel] : 0;
}

// Builds one scaled-down button per skill type and leaves skillRows and skillSlots indexed by type
// in build order. Returns without rows when the layout has no scrollView_Skill.
void PlayerEditUI::buildSkillPage() {
    skillList = dynamic_cast<UIScrollView*>(uiLayer->getWidgetByName("scrollView_Skill"));
    if (skillList == nullptr) return;
    skillList->setClippingEnabled(true);
    skillList->setTouchEnabled(true);
    skillList->setUpdateEnabled(true);
    // The inner height applies the 0.5 row scale, so the list scrolls just far enough for every
    // row.
    skillList->setInnerContainerSize(CCSize(220, kSkillRowSize.height * kSkillCount * 0.5f));
    for (int type = 0; type < kSkillCount; ++type) {
        MyUIButton* row = MyUIButton::create(true);
        if (row == nullptr) continue;
        row->addReleaseEvent(this, menuSelector(&PlayerEditUI::onSkillRowClicked));
        row->loadNormalTexture("skillUpBoard.png", kUITextureKindSpriteFrame);
        row->setAnchorPoint(CCPoint(0, 0));
        row->setScale(0.5f);
        // The tag carries the type as kSkillRowTagBase + type, which onSkillRowClicked and
        // updateSkillStars read back.
        row->setWidgetTag(kSkillRowTagBase + type);
        row->setPosition(CCPoint(10, kSkillRowPitch * static_cast<float>(type)));
        row->setTouchEnabled(true);
        const CCSize size = row->getContentSize();
        const SkillInfo* skill = skillOf(type);
        const int maxLevel = skill != nullptr ? skill->maxLevel : 0;
        const int skillLevel = levelOf(type);
        if (UIImageView* icon = frameImage(kSkillIcons[type], kSkillRowIconPos)) {
            icon->setWidgetTag(kIconTag);
            row->addChild(icon);
        }
        // The name has a line of its own above the stars, from the icon to the row's right end.
        const CCRect nameLine(kSkillNameLeft, size.height - kSkillNameTop - kSkillNameHeight,
                              size.width - kSkillNameRightPad - kSkillNameLeft, kSkillNameHeight);
        if (LabelTTF16Bit* name = createLabelFittedToBox(skill != nullptr ? skill->name.c_str() : "", "Arial", 30,
                                                         nameLine.size, kCCTextAlignmentCenter)) {
            name->setColor(CCColor3B{0, 0, 0});
            name->setPosition(CCPoint(nameLine.getMidX(), nameLine.getMidY()));
            addNodeWidget(row, name);
        }
        if (LabelTTF16Bit* text = LabelTTF16Bit::createWithText("", "Arial", 30)) {
            text->setColor(kPanelTextColor);
            if (UIWidget* holder = addNodeWidget(row, text)) {
                holder->setWidgetTag(kRowTextTag);
                holder->setPosition(kSkillRowTextPos);
            }
        }
        if (UILabelAtlas* cost = UILabelAtlas::create()) {
            // Price at build time; updateSkillStars rewrites it once the skill has levels.
            const std::string price = formatString("%d", costOfNext(type));
            cost->setProperty(price.c_str(), "UI/labelatlas_1.png", static_cast<int>(kLabelAtlasCellSize.width),
                              static_cast<int>(kLabelAtlasCellSize.height), "0");
            cost->setScale(0.2f);
            cost->setAnchorPoint(CCPoint(0, 0.5f));  // the digits run to the right of the coin
            cost->setWidgetTag(kCostTag);
            cost->setPosition(kSkillRowCostPos);
            row->addChild(cost);
        }
        if (UIImageView* coin = frameImage("gold.png", kSkillRowCostPos + CCPoint(-20, 10))) {
            coin->setScale(0.2f);
            coin->setWidgetTag(kRowCoinTag);
            row->addChild(coin);
        }
        if (UIWidget* stars = UIWidget::create()) {
            stars->setWidgetTag(kStarsTag);
            stars->setPosition(kSkillRowStarsPos);
            for (int i = 0; i < maxLevel; ++i) {
                // Stars sit 50 apart, centred on a 400-wide strip. With 5 stars the offset is (400
                // − 250) / 2 = 75, giving x 75, 125, … 275.
                const float x = 50.0f * static_cast<float>(i) + (400.0f - 50.0f * static_cast<float>(maxLevel)) / 2;
                if (UIImageView* star = frameImage("skillStarOff.png", CCPoint(x, 0))) {
                    // Tags 1 to maxLevel match updateSkillStars' loop from 1 to the level.
                    star->setWidgetTag(i + 1);
                    stars->addChild(star);
                }
            }
            row->addChild(stars);
        }
        skillList->addChild(row);
        // At level 0 this returns at once, so the stars stay off.
        updateSkillStars(skillLevel, costOfNext(type), row);
        skillRows.push_back(row);
        // Slot equals type until sortSkillRows reorders the slots.
        skillSlots[static_cast<std::size_t>(type)] = type;
    }
}

// Open when the unlocked count reaches the next level: with 3 unlocked, level 2 is open and level
// 3 is not.
bool PlayerEditUI::isRowOpenByRequirement(int type) const { return unlockedOf(type) >= levelOf(type) + 1; }

// A skill at its max level also counts as open, even when its unlocked count is behind.
bool PlayerEditUI::isRowOpen(int type) const {
    const SkillInfo* skill = skillOf(type);
    return isRowOpenByRequirement(type) || (skill != nullptr && levelOf(type) == skill->maxLevel);
}

// Empty when the skill or the table is missing. The skill's format receives needed, then progress,
// then needed again; underscores become spaces after formatting.
std::string PlayerEditUI::requirementText(int type) const {
    const SkillInfo* skill = skillOf(type);
    const SkillTable* table = SkillTable::sharedTable();
    if (skill == nullptr || table == nullptr) return std::string();
    const int needed = table->getNextLevelRequirement(type);
    std::string text =
        formatString(skill->requirementFormat.c_str(), needed, table->getRequirementProgress(type), needed);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// Recomputes the type's unlocked levels, then draws the row as open or locked. Stars are not lit
// here; updateSkillStars turns them on.
void PlayerEditUI::refreshSkillRow(int type) {
    if (type < 0 || type >= static_cast<int>(skillRows.size())) return;
    UIWidget* row = skillRows[static_cast<std::size_t>(type)];
    SkillTable* table = SkillTable::sharedTable();
    const SkillInfo* skill = skillOf(type);
    if (row == nullptr || table == nullptr || skill == nullptr) return;
    // The page keeps what it computed, so the result screen does not announce it again.
    table->unlockedLevels[static_cast<std::size_t>(type)] = table->computeUnlockedLevel(type);
    const int skillLevel = levelOf(type);
    auto* icon = dynamic_cast<UIImageView*>(row->getChildByTag(kIconTag));
    UIWidget* textHolder = row->getChildByTag(kRowTextTag);
    CCLabelTTF* text = textLabelOf(textHolder);
    UIWidget* stars = row->getChildByTag(kStarsTag);
    UIWidget* cost = row->getChildByTag(kCostTag);
    UIWidget* coin = row->getChildByTag(kRowCoinTag);
    // Cost and coin show only while there is a next level to buy.
    const bool priced = skillLevel != skill->maxLevel;
    if (isRowOpen(type)) {
        if (icon != nullptr) icon->loadTexture(kSkillIcons[type], kUITextureKindSpriteFrame);
        row->setColor(kOpenTint);
        if (stars != nullptr) stars->setColor(kOpenTint);
        if (text != nullptr) {
            fitDescription(text, skill->description);
            // The holder moves to the description box's centre. The locked branch moves it to
            // kSkillRowLockTextPos instead, so each branch sets its own spot.
            textHolder->setPosition(CCPoint(kSkillTextBox.getMidX(), kSkillTextBox.getMidY()));
        }
        if (cost != nullptr) cost->setVisible(priced);
        if (coin != nullptr) coin->setVisible(priced);
        return;
    }
    row->setColor(kLockedTint);
    if (text != nullptr) {
        text->setDimensions(CCSizeZero);
        // Requirement text starts at size 20 and shrinks to the widest centred width that stays
        // inside the row.
        text->setFontSize(20);
        fitLabelFontToWidth(text, requirementText(type).c_str(), rowTextWidth(row, kSkillRowLockTextPos));
        textHolder->setPosition(kSkillRowLockTextPos);
    }
    if (cost != nullptr) cost->setVisible(false);
    if (coin != nullptr) coin->setVisible(false);
    // A locked skill that already has levels keeps its icon and open-tinted stars; one at level 0
    // shows the lock picture.
    if (stars != nullptr) stars->setColor(skillLevel > 0 ? kOpenTint : kLockedTint);
    if (icon != nullptr) icon->loadTexture(skillLevel > 0 ? kSkillIcons[type] : "lockSkillPic.png", kUITextureKindSpriteFrame);
}

// Does nothing at level 0. Writes cost into the cost label and turns stars 1 to skillLevel on, but
// never turns any off. Hides cost and coin once the level reaches the skill's max, with the type
// taken from the row's tag.
void PlayerEditUI::updateSkillStars(int skillLevel, int cost, UIWidget* row) {
    if (skillLevel == 0 || row == nullptr) return;
    if (auto* label = dynamic_cast<UILabelAtlas*>(row->getChildByTag(kCostTag))) {
        label->setStringValue(formatString("%d", cost).c_str());
    }
    UIWidget* stars = row->getChildByTag(kStarsTag);
    for (int i = 1; i <= skillLevel && stars != nullptr; ++i) {
        if (auto* star = dynamic_cast<UIImageView*>(stars->getChildByTag(i))) {
            star->loadTexture("skillStarOn.png", kUITextureKindSpriteFrame);
        }
    }
    const SkillInfo* skill = skillOf(row->getWidgetTag() - kSkillRowTagBase);
    if (skill != nullptr && skillLevel == skill->maxLevel) {
        if (UIWidget* label = row->getChildByTag(kCostTag)) label->setVisible(false);
        if (UIWidget* coin = row->getChildByTag(kRowCoinTag)) coin->setVisible(false);
    }
}

// Bubble sort over slots. Wherever an open row sits in the slot just below a locked one, their
// positions and slot entries swap, so open rows rise to the higher slots and each group keeps its
// order. For example, slots [open A, locked B] become [B, A], and A takes B's higher position. n −
// 1 passes suffice, and skillRows stays indexed by type.
void PlayerEditUI::sortSkillRows() {
    const int n = static_cast<int>(skillRows.size());
    for (int pass = 0; pass < n - 1; ++pass) {
        for (int j = 1; j < n; ++j) {
            const int below = skillSlots[static_cast<std::size_t>(j - 1)];
            const int above = skillSlots[static_cast<std::size_t>(j)];
            // Uses the requirement test alone, so a maxed row whose unlocked count lags sorts with
            // the locked ones.
            if (!isRowOpenByRequirement(below) || isRowOpenByRequirement(above)) continue;
            UIWidget* lower = skillRows[static_cast<std::size_t>(below)];
            UIWidget* upper = skillRows[static_cast<std::size_t>(above)];
            const CCPoint lowerAt = lower->getPosition();
            lower->setPosition(upper->getPosition());
            upper->setPosition(lowerAt);
            std::swap(skillSlots[static_cast<std::size_t>(j - 1)], skillSlots[static_cast<std::size_t>(j)]);
        }
    }
}

// A tap on the lifted guide row first returns it to the list, then goes on as a normal upgrade
// attempt.
void PlayerEditUI::onSkillRowClicked(CCObject* sender) {
    auto* row = dynamic_cast<UIWidget*>(sender);
    if (row == nullptr) return;
    if (row == guideRow && guideHand != nullptr) putBackGuideRow();
    const int type = row->getWidgetTag() - kSkillRowTagBase;
    const SkillInfo* skill = skillOf(type);
    if (skill == nullptr) return;
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int skillLevel = levelOf(type);
    // At max, cost and coin are hidden and a one-button prompt says so.
    if (skillLevel == skill->maxLevel) {
        if (UIWidget* cost = row->getChildByTag(kCostTag)) cost->setVisible(false);
        if (UIWidget* coin = row->getChildByTag(kRowCoinTag)) coin->setVisible(false);
        showPrompt(row, kPromptMaxLevel, 1, localizedText("The skill level is max"));
        return;
    }
    // Locked: the refused sound plays and a prompt shows the requirement text.
    if (unlockedOf(type) < skillLevel + 1) {
        SoundManager::sharedSoundManager()->playEffect(kSoundRefused);
        showPrompt(row, kPromptRequirement, 1,
                   formatString(localizedText("Need:%s").c_str(), requirementText(type).c_str()));
        return;
    }
    // If spendCoins fails, the skill stays as it is and the player is offered more coins instead.
    if (!record->spendCoins(costOfNext(type))) {
        showNoCoinAlert();
        return;
    }
    SoundManager::sharedSoundManager()->playEffect(kSoundUpgraded);
    record->upgradeSkill(type);
    // A mission notice, if one is returned, is added above the panel at z-order 50.
    if (CCNode* notice = progressMissionWithNotice(kSkillUpgradeMission, 0)) addChild(notice, 50);
    const int newLevel = levelOf(type);
    // Passes the next price, or 0 on reaching max, where updateSkillStars also hides cost and
    // coin.
    if (newLevel <= skill->maxLevel) updateSkillStars(newLevel, newLevel < skill->maxLevel ? costOfNext(type) : 0, row);
    if (newLevel != skill->maxLevel) {
        // Every row is redrawn, each recomputing its unlocked levels; this is skipped when the
        // upgrade reached max.
        for (int t = 0; t < kSkillCount; ++t) refreshSkillRow(t);
    }
}

// Two-button prompt with no row attached, tagged kPromptTagNotEnoughCoins for the answer.
void PlayerEditUI::showNoCoinAlert() {
    SoundManager::sharedSoundManager()->playEffect(kSoundRefused);
    showPrompt(nullptr, kPromptTagNotEnoughCoins, 2, localizedText("No Enough Coin, Do you want to get more coin?"));
}

}  // namespace Brivel
