#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"
#include "engine/core/CCLayer.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
#include "game/foundation/Items.h"
#include "game/foundation/PlayerRecordDelegate.h"

#include <array>
#include <string>
#include <vector>

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

class BVMenu;
class HudWorld;
class LabelTTF16Bit;
class UIBossSkillButton;
class UINormalSkillButton;

// Screen points published by the HUD when it builds its icons: where time rewards and coin
// rewards fly to. kHudBandSize is the size of one HUD band.
extern engine2d::CCPoint kHudTimePoint;
extern engine2d::CCPoint kHudCoinPoint;
extern engine2d::CCSize kHudBandSize;

// The round's HUD: the theme bars above and below the playfield strip, the clock with its
// last-ten-seconds warning, the coins, the progress plate, the three target slots, the item
// buttons and the pause button. The world feeds it (time, frame time, slot texts, pause and
// resume) and the profile tells it about coins and item counts; its buttons call the world.
// The variants are SingleGameFrame and GuideGameFrame (and the two-player HUD). Main thread only.
class GameFrame : public engine2d::CCLayer,
                  public PlayerRecordDelegate,
                  public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    ~GameFrame() override;

    // Virtual operations, in their fixed order.
    // Builds the frame's pieces for the world; false without a world.
    virtual bool attachToWorld(HudWorld* world);
    virtual void createItemButtons();
    // Each sets its button's count to the profile's count, when the button exists.
    virtual void refreshEyeCount();
    virtual void refreshClockCount();
    virtual void refreshBroomCount();
    // Disable or enable the item buttons, the boss-skill button and the pause menu.
    virtual void pauseHud();
    virtual void resumeHud();
    void onRecordChanged(int changeKind) override;
    virtual void refreshTimeLabel();
    virtual void refreshProgressLabel();
    virtual void createStageLabel();
    virtual void refreshTargetSlots();
    // The item buttons' handlers (sender: the button). A handler that finds the world refusing
    // the item clears itemAccepted_ (see useItemByKind).
    virtual void onClockButton(engine2d::CCObject* sender);
    virtual void onEyeButton(engine2d::CCObject* sender);
    virtual void onBroomButton(engine2d::CCObject* sender);
    virtual void onBombButton(engine2d::CCObject* sender);       // nothing here: not taken
    virtual void onBossSkillButton(engine2d::CCObject* sender);  // nothing here
    virtual void createTargetLabels();
    virtual void createTargetBlocks();
    virtual void createThemeBar(bool top);
    virtual void createTimeDisplay();
    virtual void createCoinCounter();
    virtual UINormalSkillButton* createItemButton(Item kind, const engine2d::CCPoint& position,
                                                  GameFrame* fastBuyOwner);
    virtual void createBossSkillButton(int character, engine2d::CCObject* target, const engine2d::CCPoint& position);
    virtual void createCoinIcon();
    virtual void createPauseButton();
    virtual void createStagePlate();
    // The fast-buy board of the two-player round buys one item of the kind for its player;
    // nothing here. True when bought.
    virtual bool buyItem(Item kind);

    void update(float dt) override;  // the warning blink
    void onExit() override;          // the warning sound stops with the scene

    // Called by the world.
    // The round's time at set-up; the star meter measures against it.
    void setRoundStartTime(float seconds) { roundStartTime = seconds; }
    // The time left: refreshes the time, coin and progress labels.
    void setTime(float seconds);
    // The frame time for the item buttons' cool-downs and the skill button's charge.
    void updateItemButtons(float dt);
    // Per slot the count text and the display name; lists of unequal length are ignored.
    void setTargetTexts(const std::vector<std::string>& counts, const std::vector<std::string>& names);
    void bounceTargetSlot(int slot);
    // The coin icon's light flashes: the end of a coin trail.
    void playGoldLight();

    // Uses the item (eye to bomb) as its button would: the fast-buy boards call it. True when
    // the world took the item.
    bool useItemByKind(Item kind);
    void onPauseButton(engine2d::CCObject* sender);
    void refreshCoinCounter();
    // "mm:ss" of the time, up to the clock's most, an hour ("60:00"); a negative time (or none)
    // shows "00:00".
    static std::string clockText(float seconds);
    // "Too clean to use this skill": the broom found nothing to clear.
    void showCleanBoardPrompt();
    // The round's one-button notice of the message (a locale key), centred.
    void showNotice(const char* message);

    // Test and variant access.
    UINormalSkillButton* getItemButton(Item kind) const;
    LabelTTF16Bit* getTimeLabel() const { return timeLabel; }
    LabelTTF16Bit* getCoinCounter() const { return coinCounter; }
    LabelTTF16Bit* getProgressLabel() const { return progressLabel; }
    LabelTTF16Bit* getCountLabel(int slot) const { return countLabels[slot]; }
    LabelTTF16Bit* getNameLabel(int slot) const { return nameLabels[slot]; }
    BVMenu* getPauseMenu() const { return pauseMenu; }
    engine2d::CCSprite* getTopBar() const { return topBar; }
    engine2d::CCSprite* getBottomBar() const { return bottomBar; }
    engine2d::CCSprite* getTimePlate() const { return timePlate; }
    engine2d::extension::CCArmature* getGoldLight() const { return goldLight; }
    bool isWarningOn() const { return warningOn; }
    float getShownTime() const { return shownTime; }

    // The stars the single-player meter shows now (3, 2 or 1), by the rule the round pays by
    // (StarRule.h): a new meter's three whole ones until the clock it measures takes one.
    int stars = 3;

protected:
    // The cool-down of an item button: the profile's item cool-down in whole seconds, halved
    // (whole) while the next-round buff 12 is active.
    static float itemCoolDown();
    // Moves a button's menu back onto the HUD when another layer had lifted it.
    void adoptMenu(BVMenu* menu);
    int playMode() const;

    // The layout of the round's design size (see attachToWorld).
    float width() const { return size_.width; }
    float height() const { return size_.height; }
    float bandHeight() const { return band_; }
    float bottomRowY() const;
    engine2d::CCPoint countLabelOrigin() const;
    float nameRowY() const;
    // Where the room of the slot's name ends: the next slot's block, or the clock's plate.
    float nameRoomEnd(int slot);
    // The smallest font a target's name takes, in the HUD's points: readable on the screen.
    float readableNameSize() const;

    UINormalSkillButton* eyeButton = nullptr;  // children of their menus
    UINormalSkillButton* clockButton = nullptr;
    UINormalSkillButton* broomButton = nullptr;
    UINormalSkillButton* bombButton = nullptr;
    UIBossSkillButton* bossSkillButton = nullptr;
    BVMenu* eyeMenu = nullptr;  // children
    BVMenu* clockMenu = nullptr;
    BVMenu* broomMenu = nullptr;
    engine2d::extension::CCArmature* goldLight = nullptr;
    engine2d::CCSprite* stagePlate = nullptr;
    engine2d::CCSprite* timePlate = nullptr;  // child; null until the clock is built
    float roundStartTime = 0.0f;  // seconds
    bool warningOn = false;
    int stageFirst = 0;
    int stageSecond = 0;
    LabelTTF16Bit* coinCounter = nullptr;
    LabelTTF16Bit* progressLabel = nullptr;  // null in the coin level
    float blinkTimer = 0.0f;  // seconds
    engine2d::CCColor3B barColour{255, 255, 255};
    BVMenu* pauseMenu = nullptr;
    HudWorld* world = nullptr;  // not retained
    LabelTTF16Bit* timeLabel = nullptr;
    int theme = 1;
    std::array<std::string, 3> countTexts;  // "0" or "-1": no target
    std::array<std::string, 3> nameTexts;
    std::array<LabelTTF16Bit*, 3> countLabels{};
    std::array<LabelTTF16Bit*, 3> nameLabels{};
    engine2d::CCSprite* topBar = nullptr;
    engine2d::CCSprite* bottomBar = nullptr;
    float shownTime = 60.0f;  // seconds
    bool itemAccepted_ = true;  // the last handler's answer, read by useItemByKind

private:
    void stopWarning();
    void onGoldLightMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                             const char* name);
    engine2d::CCSize size_;  // W x H
    float band_ = 0.0f;      // B
    bool tablet_ = false;
};

}  // namespace Brivel
