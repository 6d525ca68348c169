/*
 * Builds and lays out the round's HUD layer from the world's theme, its playfield strip and the
 * device kind. attachToWorld must run before the other builders: it sets the design size and band
 * height that every position is derived from, and it resets the slot texts and stage numbers.
 * Building the coin icon, the clock and the bars publishes the shared reward points and the band
 * size. Target slots follow one path: setTargetTexts stores the texts, createTargetBlocks rebuilds
 * the tagged blocks, and refreshTargetSlots fits and places the labels.
 */
#include "game/play/hud/GameFrame.h"

// Index: layout by theme; attaching to the world and building the pieces; target slots; gold light.
// The clock is in GameFrameClock.cpp, the item buttons in GameFrameItems.cpp.

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/HudArt.h"
#include "game/play/hud/HudWorld.h"
#include "game/play/round/ThemeNames.h"
#include "game/ui/CCBoundenceAction.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>
#include <cmath>

namespace Brivel {

using engine2d::CCPoint;
using engine2d::CCSize;

// Written while the HUD is built (clock, coin icon, theme bar); zero until then.
engine2d::CCPoint kHudTimePoint;
engine2d::CCPoint kHudCoinPoint;
engine2d::CCSize kHudBandSize;

namespace {

// Per theme 1 magic ... 7 west, then any other theme; phone and tablet columns. A y given as
// kHalfBand is H - B/2, every other y of the name row and count origin is H minus the value.
constexpr float kHalfBand = -1.0f;
// One row of layout values, with index 0 for phones and 1 for tablets.
struct ThemeRows {
    float bottomRow[2];
    float countX[2];
    float countDrop[2];  // H - y of the count labels' origin
    float nameDrop[2];   // H - y of the name row, or kHalfBand
};
// Row n-1 belongs to theme n; the eighth row is the fallback. Theme 3 on a tablet, for example,
// puts the name row at H - 17.
constexpr ThemeRows kThemeRows[] = {
    {{18, 20}, {42, 42}, {18, 24}, {18, kHalfBand}},
    {{18, 20}, {40, 40}, {20, 20}, {18, 19}},
    {{17, 19}, {40, 40}, {16, 17}, {16, 17}},
    {{19, 17}, {40, 40}, {22, 25}, {17, 20}},
    {{18, 20}, {38, 38}, {20, 22}, {20, kHalfBand}},
    {{16, 20}, {40, 40}, {18, 20}, {16, 20}},
    {{20, 20}, {40, 40}, {22, 24}, {20, kHalfBand}},
    {{20, 20}, {40, 40}, {25, 25}, {kHalfBand, kHalfBand}},
};

// Theme 0, negative themes and themes above 7 all use the eighth row.
const ThemeRows& rowsOf(int theme) { return kThemeRows[theme >= 1 && theme <= 7 ? theme - 1 : 7]; }

constexpr const char* kHudFont = "Arial";
constexpr engine2d::CCColor3B kProgressColour{250, 88, 90};
constexpr engine2d::CCColor3B kCountColour{255, 0, 0};
constexpr engine2d::CCColor3B kGoldColour{250, 228, 98};
constexpr int kGoldLightZ = 7;
constexpr float kTargetFontSize = 18.0f;
constexpr CCSize kTargetBlockSize{51.2f, 33.6f};  // 128 x 84 times 0.4
constexpr float kNameGap = 4.0f;                   // between a name and what follows it
constexpr float kReadableNameSize = 11.0f;         // points on the screen

// An axis of zero size keeps its scale, which avoids a division by zero.
void stretch(engine2d::CCNode* node, const CCSize& to) {
    const CCSize size = node->getContentSize();
    if (size.width > 0) node->setScaleX(to.width / size.width);
    if (size.height > 0) node->setScaleY(to.height / size.height);
}

// The uniform scale that fits the node inside the box. For 128 x 84 art in the 51.2 x 33.6 block
// box this is min(0.4, 0.4) = 0.4. Empty content gives 1.
float fitScale(engine2d::CCNode* node, const CCSize& box) {
    const CCSize size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) return 1.0f;
    return std::min(box.width / size.width, box.height / size.height);
}

// The name fitted into `width`: its font shrinks to no less than `smallest` points, and a name
// still too wide at that size is drawn narrower instead.
void fitTargetName(LabelTTF16Bit* label, const std::string& text, float width, float smallest) {
    // The label's Y scale is taken as its true scale, and X is reset to match, so an earlier
    // squeeze is undone. Fitting starts from twice the base font (36).
    const float scale = label->getScaleY();
    label->setScaleX(scale);
    label->setFontSize(2 * kTargetFontSize);
    fitLabelFontToWidth(label, text.c_str(), width);
    if (label->getFontSize() * scale >= smallest) return;
    // Example: with scale 0.5 and smallest 11, the font becomes 22. If it then measures 200 wide
    // against a width of 80, 100 > 80, so X scale becomes 80 / 200 = 0.4.
    label->setFontSize(std::ceil(smallest / scale));
    const float measured = label->getContentSize().width;
    if (measured * scale > width) label->setScaleX(width / measured);
}

}  // namespace

GameFrame::~GameFrame() {
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
}

// -1 before a world is attached.
int GameFrame::playMode() const { return world ? world->getPlayMode() : -1; }

float GameFrame::bottomRowY() const { return rowsOf(theme).bottomRow[tablet_ ? 1 : 0]; }

CCPoint GameFrame::countLabelOrigin() const {
    const ThemeRows& rows = rowsOf(theme);
    const int column = tablet_ ? 1 : 0;
    // Theme 1 on a phone gives (42, H - 18).
    return CCPoint(rows.countX[column], height() - rows.countDrop[column]);
}

float GameFrame::nameRowY() const {
    const float drop = rowsOf(theme).nameDrop[tablet_ ? 1 : 0];
    // Example: with H 360 and band 40, a kHalfBand row sits at 340.
    return drop == kHalfBand ? height() - band_ / 2 : height() - drop;
}

bool GameFrame::attachToWorld(HudWorld* owner) {
    if (!owner) return false;
    world = owner;
    theme = owner->getTheme();
    size_ = gPlayfieldDesignSize;
    const float field = owner->getFieldSize().height;
    const float strip = field > 0 ? field : gPlayfieldSize.height;
    // The band is half the design height left over by the strip. A design height of 360 with a 280
    // strip gives 40. A world without a field height falls back to gPlayfieldSize.
    band_ = (size_.height - strip) / 2;
    tablet_ = engine2d::isPadDevice();
    stageFirst = 0;
    stageSecond = 0;
    stagePlate = nullptr;
    timePlate = nullptr;
    warningOn = false;
    shownTime = 60.0f;
    countTexts.fill("");
    nameTexts.fill("");

    createThemeBar(true);
    createThemeBar(false);
    createCoinIcon();
    createPauseButton();
    createItemButtons();
    // The coin level builds no stage plate or label, so progressLabel stays null there.
    if (playMode() != kCoinLevelMode) {
        createStagePlate();
        createStageLabel();
    }
    createTargetLabels();
    // The clock is built after this, so the first slot layout finds no timePlate and ends the last
    // name at W - 100.
    createTargetBlocks();
    createTimeDisplay();
    refreshTimeLabel();
    createCoinCounter();
    refreshEyeCount();
    refreshBroomCount();

    auto* armatures = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    armatures->addArmatureFileInfo("animation/Ani_common_GoldLight.ExportJson");
    goldLight = engine2d::extension::CCArmature::create("Ani_common_GoldLight");
    // When the armature cannot be made, playGoldLight does nothing.
    if (goldLight) {
        goldLight->setScale(fitScale(goldLight, CCSize(25, 25)));
        goldLight->setPosition(kHudCoinPoint);
        goldLight->setVisible(false);
        addChild(goldLight, kGoldLightZ);
        // Completion events hide the light again (onGoldLightMovement).
        goldLight->getAnimation()->MovementEventSignal.connect(this, &GameFrame::onGoldLightMovement);
    }
    warningOn = false;
    return true;
}

void GameFrame::createThemeBar(bool top) {
    // Both bar calls write the same band size.
    kHudBandSize = CCSize(width(), band_);
    engine2d::CCSprite* bar = hudFrameSprite(getThemeFolder(theme) + ".png");
    if (!bar) return;
    stretch(bar, kHudBandSize);
    if (top) {
        bar->setRotation(180.0f);
        // The top bar is flipped and centred in the top band. With H 360 and B 40, the top bar
        // sits at y 340 and the bottom bar at y 20.
        bar->setPosition(CCPoint(width() / 2, height() - band_ / 2));
        topBar = bar;
    } else {
        bar->setPosition(CCPoint(width() / 2, band_ / 2));
        bottomBar = bar;
    }
    addChild(bar, 1);
}

void GameFrame::createCoinIcon() {
    // Published before the art lookup, so the reward point and the gold light have a place even
    // without the icon.
    kHudCoinPoint = CCPoint(width() - 150, bottomRowY());
    engine2d::CCSprite* icon = hudFrameSprite("gold.png");
    if (!icon) return;
    stretch(icon, CCSize(32, 32));
    icon->setPosition(kHudCoinPoint);
    addChild(icon, 2);
}

void GameFrame::createPauseButton() {
    engine2d::CCSpriteFrame* frame =
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("pause.png");
    CCMenuItemSingleImage* item = CCMenuItemSingleImage::create(
        frame, "", this, engine2d::menuSelector(&GameFrame::onPauseButton), false, false, kHudFont, 44, 0,
        CCPoint(2, -2));
    if (!item) return;
    stretch(item, CCSize(38, 38));
    item->setPosition(CCPoint(width() - 24, height() - 20));
    // The list ends with null. The menu sits at the origin, so the item's position is in HUD
    // coordinates.
    pauseMenu = BVMenu::create(item, nullptr);
    if (!pauseMenu) return;
    pauseMenu->setPosition(CCPoint(0, 0));
    addChild(pauseMenu, 2);
}

void GameFrame::createStagePlate() {
    stagePlate = hudFrameSprite(getThemeName(theme) + "/stage.png");
    if (!stagePlate) return;
    stretch(stagePlate, CCSize(74.4f, 36));
    stagePlate->setPosition(CCPoint(width() - 40, bottomRowY()));
    addChild(stagePlate, 2);
}

void GameFrame::createStageLabel() {
    // attachToWorld zeroes both numbers, so the first text is "0-0".
    const std::string text = std::to_string(stageFirst) + "-" + std::to_string(stageSecond);
    progressLabel = createCaptionLabel(text.c_str(), kHudFont, 18);
    if (!progressLabel) return;
    progressLabel->setColor(kProgressColour);
    const float shown = progressLabel->getContentSize().width * progressLabel->getScaleX();
    // A label twice as wide as kProgressWidth has its scale halved, uniformly, from its X scale.
    if (shown > kProgressWidth) progressLabel->setScale(progressLabel->getScaleX() * kProgressWidth / shown);
    progressLabel->setPosition(CCPoint(width() - 40, bottomRowY()));
    addChild(progressLabel, 2);
}

void GameFrame::createTargetLabels() {
    // The slots share the width minus 100. For W 640 the step is 180: counts sit at origin.x - 4 +
    // 180i, names at 100 + 180i and blocks at 35 + 180i.
    const float step = (width() - 100) / 3;
    const CCPoint origin = countLabelOrigin();
    for (int i = 0; i < 3; ++i) {
        countLabels[i] = createCaptionLabel("", kHudFont, kTargetFontSize);
        if (countLabels[i]) {
            countLabels[i]->setColor(kCountColour);
            countLabels[i]->setPosition(CCPoint(origin.x + i * step - 4, origin.y));
            addChild(countLabels[i], 3);
        }
        nameLabels[i] = createCaptionLabel("", kHudFont, kTargetFontSize);
        if (nameLabels[i]) {
            nameLabels[i]->setColor(kPlayerNameColour);
            nameLabels[i]->setPosition(CCPoint(i * step + 100, nameRowY()));
            addChild(nameLabels[i], 3);
        }
    }
}

void GameFrame::createTargetBlocks() {
    const float step = (width() - 100) / 3;
    for (int i = 0; i < 3; ++i) {
        // Blocks carry tags 0 to 2, so a rebuild replaces them, and nameRoomEnd and
        // bounceTargetSlot can find them.
        removeChildByTag(i, true);
        const std::string& count = countTexts[i];
        // A slot with a real count gets block1; an empty slot or a "0" or "-1" count gets block2.
        const bool target = !count.empty() && count != "0" && count != "-1";
        engine2d::CCSprite* block = hudFrameSprite(getThemeName(theme) + (target ? "/block1.png" : "/block2.png"));
        // A slot without art has no tagged block, so nameRoomEnd falls back to a computed edge.
        if (!block) continue;
        block->setScale(fitScale(block, kTargetBlockSize));
        block->setPosition(CCPoint(i * step + 35, nameRowY()));
        addChild(block, 2, i);
    }
    refreshTargetSlots();
}

void GameFrame::refreshTargetSlots() {
    const float step = (width() - 100) / 3;
    for (int i = 0; i < 3; ++i) {
        if (LabelTTF16Bit* count = countLabels[i]) {
            if (countTexts[i].empty()) {
                count->setVisible(false);
            } else {
                // A finished target keeps a blank count label and loses its name for good, so the
                // name is hidden below.
                if (countTexts[i] == "0" || countTexts[i] == "-1") {
                    count->setString("");
                    nameTexts[i].clear();
                } else {
                    count->setString(countTexts[i].c_str());
                }
                count->setVisible(true);
            }
        }
        LabelTTF16Bit* name = nameLabels[i];
        if (!name) continue;
        if (nameTexts[i].empty()) {
            name->setVisible(false);
            continue;
        }
        // From just right of its block to the next slot's block, or to the clock's plate after
        // the last slot; a short name after a long one takes the full size again.
        const float left = i * step + 60;
        // The room is at least 1 point, so fitting never gets a zero or negative width.
        fitTargetName(name, nameTexts[i], std::max(1.0f, nameRoomEnd(i) - kNameGap - left), readableNameSize());
        const float shown = name->getContentSize().width * name->getScaleX();
        // The x is the room's left plus half the name's shown width.
        name->setPosition(CCPoint(i * step + 60 + shown / 2, nameRowY()));
        name->setVisible(true);
    }
}

float GameFrame::readableNameSize() const {
    // The two-player round shows its playfields, and their HUDs, scaled down.
    const float onScreen = world ? world->getScreenScale() : 1.0f;
    // Example: a playfield shown at half size needs 22 HUD points to read as 11 on the screen.
    return kReadableNameSize / onScreen;
}

float GameFrame::nameRoomEnd(int slot) {
    const float step = (width() - 100) / 3;
    if (slot < 2) {
        if (engine2d::CCNode* next = getChildByTag(slot + 1)) return next->boundingBox().getMinX();
        // No next block: its left edge is computed instead. For step 180 and slot 0 this is 180 +
        // 35 - 25.6 = 189.4.
        return (slot + 1) * step + 35 - kTargetBlockSize.width / 2;
    }
    return timePlate ? timePlate->boundingBox().getMinX() : width() - 100;
}

void GameFrame::setTargetTexts(const std::vector<std::string>& counts, const std::vector<std::string>& names) {
    // Lists longer than three are cut; shorter ones leave the rest of the slots empty. Two empty
    // lists clear every slot.
    if (counts.size() != names.size()) return;
    for (std::size_t i = 0; i < 3; ++i) {
        countTexts[i] = i < counts.size() ? counts[i] : "";
        nameTexts[i] = i < names.size() ? names[i] : "";
    }
    createTargetBlocks();
}

void GameFrame::bounceTargetSlot(int slot) {
    if (slot < 0 || slot > 2) return;
    if (engine2d::CCNode* block = getChildByTag(slot)) {
        // The bounce starts from the node's current scale.
        block->runAction(CCBoundenceAction::create(1.0f, block->getScale()));
    }
    if (!countTexts[slot].empty() && countLabels[slot]) {
        countLabels[slot]->runAction(CCBoundenceAction::create(1.0f, countLabels[slot]->getScale()));
    }
}

void GameFrame::playGoldLight() {
    if (!goldLight) return;
    goldLight->getAnimation()->play("Ani_common_GoldLight", -1, -1, -1, 10000);
    goldLight->setVisible(true);
}

void GameFrame::onGoldLightMovement(engine2d::extension::CCArmature*, engine2d::extension::MovementEventType type,
                                    const char*) {
    // Other movement events leave the light playing.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    goldLight->getAnimation()->stop();
    goldLight->setVisible(false);
}

void GameFrame::createTimeDisplay() {
    const int mode = playMode();
    CCPoint at(width() - 75, height() - 25);
    // The default is (W - 75, H - 25). The coin, endless and versus modes use H - 20, and other
    // modes at a height of 360 use H - 28 (332). Endless and versus also move 5 points right.
    if (mode == kCoinLevelMode || mode == kEndlessMode || mode == kVersusMode) {
        at.y = height() - 20;
    } else if (height() == 360.0f) {
        at.y = height() - 28;
    }
    if (mode == kEndlessMode || mode == kVersusMode) at.x += 5;
    // Published before the plate's art is looked up.
    kHudTimePoint = at;
    timePlate = hudFrameSprite("time.png");
    if (timePlate) {
        timePlate->setScale(gArtworkScale);
        timePlate->setPosition(at);
        addChild(timePlate, 2);
    }
    timeLabel = createCaptionLabel("", kHudFont, 14);
    if (!timeLabel) return;
    timeLabel->setColor(kGoldColour);
    timeLabel->setPosition(at);
    addChild(timeLabel, 2);
}

void GameFrame::createCoinCounter() {
    const CCPoint at(width() - 106, bottomRowY());
    if (engine2d::CCSprite* plate = hudFrameSprite("time.png")) {
        plate->setScale(gArtworkScale);
        plate->setPosition(at);
        addChild(plate, 2);
    }
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Without a profile the counter starts at 0.
    coinCounter = createCaptionLabel(std::to_string(record ? record->coins : 0).c_str(), kHudFont, 18);
    if (!coinCounter) return;
    coinCounter->setColor(kGoldColour);
    coinCounter->setPosition(at);
    addChild(coinCounter, 2);
}

void GameFrame::refreshCoinCounter() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Does nothing without a label or a profile. Otherwise the count is refitted into 40 points
    // and placed again on its plate.
    if (!coinCounter || !record) return;
    fitLabelFontToWidth(coinCounter, std::to_string(record->coins).c_str(), 40);
    coinCounter->setPosition(CCPoint(width() - 106, bottomRowY()));
}

}  // namespace Brivel
