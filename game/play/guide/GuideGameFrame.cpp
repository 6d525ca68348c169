/*
 * Adapts the single-player HUD for the tutorial. After the base class creates the item buttons,
 * each is disabled with a count of 1 and the pause menu is disabled. Each item handler acts only
 * while the world takes play. It runs the base handler, plays its sound, adopts its menu and
 * spends the button, and the clock also asks the world for the next talk. getItemMenu lets the
 * tutorial world find a button's menu so it can lift it above the dim layer.
 */
#include "game/play/guide/GuideGameFrame.h"

#include "game/play/hud/BVMenu.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/HudWorld.h"
#include "game/play/hud/UINormalSkillButton.h"

namespace Brivel {

namespace {

// After its one use a tutorial button stays off and shows none left.
void spend(UINormalSkillButton* button) {
    if (!button) return;
    button->setEnabled(false);
    button->setCount(0);
}

}  // namespace

void GuideGameFrame::createItemButtons() {
    GameFrame::createItemButtons();
    // The tutorial world enables these one at a time later, through
    // GuidePlayWorld::liftItemButton.
    for (UINormalSkillButton* button : {eyeButton, clockButton, broomButton}) {
        if (!button) continue;
        button->setEnabled(false);
        button->setCount(1);
    }
    if (pauseMenu) pauseMenu->setEnabled(false);
}

// A tutorial button pressed while the round takes no play is not spent.
bool GuideGameFrame::roundTakesPress() const { return world != nullptr && world->takesPlay(); }

void GuideGameFrame::onEyeButton(engine2d::CCObject* sender) {
    if (!roundTakesPress()) return;
    GameFrame::onEyeButton(sender);
    SoundManager::sharedSoundManager()->playEffect(kSoundHudEye);
    adoptMenu(eyeMenu);
    spend(eyeButton);
}

void GuideGameFrame::onClockButton(engine2d::CCObject* sender) {
    if (!roundTakesPress()) return;
    GameFrame::onClockButton(sender);
    adoptMenu(clockMenu);
    SoundManager::sharedSoundManager()->playEffect(kSoundGuideClock);
    spend(clockButton);
    // Only the clock's use moves the guide on to its next talk here; the eye and the broom do not.
    if (world) world->showNextTalk();
}

void GuideGameFrame::onBroomButton(engine2d::CCObject* sender) {
    if (!roundTakesPress()) return;
    GameFrame::onBroomButton(sender);
    SoundManager::sharedSoundManager()->playEffect(kSoundGuideBroom);
    adoptMenu(broomMenu);
    spend(broomButton);
}

BVMenu* GuideGameFrame::getItemMenu(Item kind) const {
    switch (kind) {
    case kEyeItem: return eyeMenu;
    case kClockItem: return clockMenu;
    case kBroomItem: return broomMenu;
    // Any other kind has no menu.
    default: return nullptr;
    }
}

}  // namespace Brivel
