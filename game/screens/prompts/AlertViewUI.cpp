#include "game/screens/prompts/AlertViewUI.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LocaleTable.h"
#include "game/screens/prompts/AlertViewDelegate.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UISounds.h"


namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::CCSize;

constexpr const char* kFrameName = "frame_prompt.png";
constexpr const char* kButtonFrameName = "btn_endless_continue.png";
constexpr float kFrameHeightUnit = 640.0f;  // the frame is scaled by its height over this
constexpr float kPhoneFrameScale = 1.3f;
constexpr float kTitleY = 220.0f;
constexpr float kButtonY = 60.0f;
constexpr float kButtonSpread = 120.0f;  // each button's distance from the centre line
constexpr float kButtonScale = 0.8f;
constexpr float kButtonFontSize = 30.0f;
constexpr float kButtonCaptionMargin = 18.0f;
constexpr engine2d::CCColor3B kTitleColour{255, 240, 0};
constexpr engine2d::CCColor3B kMessageColour{74, 100, 157};

engine2d::CCSprite* createFrame() {
    engine2d::CCSpriteFrame* picture =
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kFrameName);
    if (picture) return engine2d::CCSprite::createWithSpriteFrame(picture);
    // An empty frame still carries the texts and the buttons, so the prompt can be answered.
    engine2d::ccLog(engine2d::LogLevel::Warning, "prompt", "no sprite frame '%s'", kFrameName);
    return engine2d::CCSprite::create();
}

// One reference, the caller's until it adds the button to a parent (widget convention).
MyUIButton* createButton(const char* key, AlertViewUI* prompt, engine2d::CCMenuHandlerSelector listener) {
    MyUIButton* button = MyUIButton::create(false);
    if (!button) return nullptr;
    button->setScale(kButtonScale);
    button->loadNormalTexture(kButtonFrameName, engine2d::extension::kUITextureKindSpriteFrame);
    button->setTouchEnabled(true);
    const std::string caption = LocaleTable::sharedLocaleTable()->localize(key ? key : "");
    button->setText(caption.c_str());
    button->setTitleColor(250, 200, 100);
    button->setFontSize(kButtonFontSize);
    // A long caption is narrowed to the button's body, clear of its rounded ends.
    if (engine2d::CCLabelTTF* title = button->getTitle()) {
        fitLabelFontToWidth(title, caption.c_str(), button->getContentSize().width - 2 * kButtonCaptionMargin);
    }
    button->addReleaseEvent(prompt, listener);
    return button;
}

}  // namespace

AlertViewUI::AlertViewUI(AlertViewDelegate* listener, void* answerContext, int answerTag, const CCPoint& position,
                         int buttonCount, const char* title, const char* message, int fontSize,
                         const char* confirmKey, const char* cancelKey) {
    init(listener, answerContext, answerTag, position, buttonCount, title, message, fontSize, confirmKey, cancelKey);
}

bool AlertViewUI::init(AlertViewDelegate* listener, void* answerContext, int answerTag, const CCPoint& position,
                       int buttonCount, const char* title, const char* message, int fontSize,
                       const char* confirmKey, const char* cancelKey) {
    if (!CCLayer::init()) return false;
    delegate = listener;
    context = answerContext;
    tag = answerTag;

    engine2d::CCSprite* frame = createFrame();
    if (!frame) return false;
    const CCSize size = frame->getContentSize();
    float scale = size.height / kFrameHeightUnit;
    if (engine2d::isPhoneDevice()) scale *= kPhoneFrameScale;
    frame->setScale(scale);
    frame->setPosition(position);
    if (gModuleDimLayer) gModuleDimLayer->setPosition(position);
    addChild(frame);

    if (LabelTTF16Bit* titleLabel = createCaptionLabel(title, "Arial", 40)) {
        fitLabelFontToWidth(titleLabel, title, size.width);
        titleLabel->setHorizontalAlignment(engine2d::kCCTextAlignmentCenter);
        titleLabel->setColor(kTitleColour);
        titleLabel->setPosition(CCPoint(size.width / 2, kTitleY));
        frame->addChild(titleLabel);
    }
    messageLabel = createFittedLabel(message, "Arial", static_cast<float>(fontSize),
                                     CCSize(size.width - 80, size.height / 2 - 60), engine2d::kCCTextAlignmentCenter);
    if (messageLabel) {
        messageLabel->setColor(kMessageColour);
        messageLabel->setPosition(CCPoint(size.width / 2, size.height / 2 + 10));
        frame->addChild(messageLabel);
    }

    engine2d::extension::UILayer* buttons = engine2d::extension::UILayer::create();
    if (!buttons) return false;
    // Only the buttons that are shown are made; the button layer takes each one's reference.
    if (buttonCount == 1 || buttonCount == 2) {
        if (MyUIButton* confirm =
                createButton(confirmKey, this, engine2d::menuSelector(&AlertViewUI::onConfirmClicked))) {
            const float x = buttonCount == 2 ? size.width / 2 - kButtonSpread : size.width / 2;
            confirm->setPosition(CCPoint(x, kButtonY));
            buttons->addWidget(confirm);
        }
    }
    if (buttonCount == 2) {
        if (MyUIButton* cancel = createButton(cancelKey, this, engine2d::menuSelector(&AlertViewUI::onCancelClicked))) {
            cancel->setPosition(CCPoint(size.width / 2 + kButtonSpread, kButtonY));
            buttons->addWidget(cancel);
        }
    }
    frame->addChild(buttons);
    return true;
}

void AlertViewUI::showNotice(const std::string& title, const std::string& message, int fontSize) {
    const CCPoint centre(gDesignSize.width / 2, gDesignSize.height / 2);
    showModule(new AlertViewUI(nullptr, nullptr, kPromptTagRewardNotice, centre, 1, title.c_str(), message.c_str(),
                               fontSize, "Confirm", "Cancel"),
               kModuleModeStacking);
}

void AlertViewUI::onEnter() { CCLayer::onEnter(); }

void AlertViewUI::onExit() { CCLayer::onExit(); }

bool AlertViewUI::touchBegan(engine2d::CCTouch*, engine2d::CCEvent*) { return true; }

void AlertViewUI::touchMoved(engine2d::CCTouch*, engine2d::CCEvent*) {}

void AlertViewUI::touchEnded(engine2d::CCTouch*, engine2d::CCEvent*) {}

void AlertViewUI::setWidgetsEnabled(bool) {}

void AlertViewUI::onConfirmClicked(engine2d::CCObject*) { answer(Answer::kConfirmed); }

void AlertViewUI::onCancelClicked(engine2d::CCObject*) { answer(Answer::kCancelled); }

void AlertViewUI::answer(Answer which) {
    // Only the first answer counts: a second tap during the scale-out would answer a listener
    // that has moved on (left its screen, freed what the prompt was about).
    if (answered) return;
    answered = true;
    // The listener may drop the whole module stack (a new state, a scene switch), which would
    // end this prompt and its buttons while their handlers still run: the answer is read first
    // and the prompt held until the call returns.
    const engine2d::CCScopedHold<AlertViewUI> hold(this);
    AlertViewDelegate* const listener = delegate;
    void* const answerContext = context;
    const int answerTag = tag;
    closeTopModule(true);
    if (!listener) return;
    SoundManager::sharedSoundManager()->playEffect(kSoundButton);
    if (which == Answer::kConfirmed) {
        listener->alertConfirmed(answerContext, answerTag);
    } else {
        listener->alertCancelled(answerContext, answerTag);
    }
}

}  // namespace Brivel
