/*
 * Builds the bubble round's help panel and handles its one button. The constructor runs init at
 * once. init adds the frame, centred for the portrait round, and inside it a UI layer holding the
 * OK button. Pressing OK plays the click, tells the delegate if one is set and closes the top
 * module.
 */
#include "game/screens/prompts/SpecialHelpUI.h"

#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/bubble/SpecialHelpDelegate.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UISounds.h"

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

SpecialHelpUI::SpecialHelpUI(SpecialHelpDelegate* helpDelegate) { init(helpDelegate); }

bool SpecialHelpUI::init(SpecialHelpDelegate* helpDelegate) {
    if (!CCLayer::init()) return false;
    delegate = helpDelegate;
    // Laid out in portrait: the round's width is the design height.
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    CCSprite* frame = rewardFrameSprite("frame_bubble_help.png");
    frame->setScale(0.5f);
    frame->setPosition(CCPoint(h / 2, w / 2));
    addChild(frame);

    UILayer* layer = UILayer::create();
    okButton = MyUIButton::create(false);
    // If either fails to be created, init still returns true and the help shows only its frame.
    if (!layer || !okButton) return true;
    okButton->addReleaseEvent(this, menuSelector(&SpecialHelpUI::onOkClicked));
    // In the frame's unscaled coordinates, because the layer is the frame's child; the frame's 0.5
    // scale halves these distances on screen.
    okButton->setPosition(CCPoint(290, 65));
    okButton->loadNormalTexture("btnGamblingConfirm.png", kUITextureKindSpriteFrame);
    okButton->setTouchEnabled(true);
    okButton->setText("OK");
    okButton->setFontSize(40);
    layer->addWidget(okButton);
    frame->addChild(layer);
    return true;
}

// Left empty: covering the help with another module leaves OK's touch state as it is.
void SpecialHelpUI::setWidgetsEnabled(bool) {}

// Claims every touch so nothing beneath the help reacts; the button is handled through its own UI
// layer.
bool SpecialHelpUI::touchBegan(CCTouch*, CCEvent*) { return true; }

void SpecialHelpUI::onOkClicked(CCObject*) {
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    // The round starts before the help goes.
    if (delegate) delegate->onHelpClosed();
    closeTopModule(true);
}

}  // namespace Brivel
