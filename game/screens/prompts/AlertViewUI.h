#pragma once

#include "engine/base/CCGeometry.h"
#include "game/ui/ModuleUI.h"

#include <string>

namespace engine2d {
class CCObject;
}

namespace Brivel {

class AlertViewDelegate;
class LabelTTF16Bit;

// The game's modal prompt: a framed panel with a title, a message and one or two text buttons.
// The raiser makes it with new and hands that reference at once to showModule; the module
// stack owns it from then on. The released button closes the prompt (animated) before the
// listener hears of it, so the listener may raise another prompt or switch scenes from its
// answer. Everything inside the frame is in the frame's unscaled coordinates. Main thread only.
class AlertViewUI : public ModuleUI {
public:
    // position: centre of the panel in the coordinates of the state it is shown over (the
    // shared dim sprite follows it). buttonCount 1 shows only the confirm button, centred; 2
    // both; any other value none. title and message are shown as given (raisers localise
    // them); the button keys are English texts the prompt localises. delegate and context are
    // not owned; both may be null.
    AlertViewUI(AlertViewDelegate* delegate, void* context, int tag, const engine2d::CCPoint& position,
                int buttonCount, const char* title, const char* message, int fontSize, const char* confirmKey,
                const char* cancelKey);

    // The one-button notice without a listener (tag kPromptTagRewardNotice), centred on the
    // design size and stacked over what is shown; the texts are final. What the foundation's
    // GameHooks::showNotice asks for.
    static void showNotice(const std::string& title, const std::string& message, int fontSize);

    void onEnter() override;
    void onExit() override;
    // Claims the touch and does nothing: the prompt reacts only through its buttons.
    bool touchBegan(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchMoved(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    void touchEnded(engine2d::CCTouch* touch, engine2d::CCEvent* event) override;
    // A prompt covered by a stacked module keeps its buttons as they are.
    void setWidgetsEnabled(bool enabled) override;

    using engine2d::CCLayer::init;
    virtual bool init(AlertViewDelegate* listener, void* answerContext, int answerTag,
                      const engine2d::CCPoint& position, int buttonCount, const char* title, const char* message,
                      int fontSize, const char* confirmKey, const char* cancelKey);

    // Release listeners of the two buttons.
    void onConfirmClicked(engine2d::CCObject* sender);
    void onCancelClicked(engine2d::CCObject* sender);

    AlertViewDelegate* delegate = nullptr;  // not owned
    void* context = nullptr;                // handed back untouched
    int tag = 0;                            // handed back with every answer
    LabelTTF16Bit* messageLabel = nullptr;  // child of the frame

private:
    enum class Answer { kConfirmed, kCancelled };
    void answer(Answer which);

    bool answered = false;  // the buttons stay touchable while the prompt scales out
};

}  // namespace Brivel
