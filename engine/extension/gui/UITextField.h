#pragma once

#include "engine/extension/gui/UIWidget.h"

#include <cstdint>

namespace engine2d::extension {

class UICCTextField;

// The one-line text input of the widget system. A touch on it opens the keyboard (the engine's
// text input); the keyboard's events are reported to four listeners once per frame, one frame
// after they happened, by the UI layer's update.
class UITextField : public UIWidget {
public:
    UITextField();
    ~UITextField() override;

    static UITextField* create();  // not autoreleased; registers for per-frame updates

    // The field is hit over this area (points), placed by the widget's anchor on its position,
    // instead of over its text.
    void setTouchSize(const CCSize& size);
    // Shows the plain text until the next key, even in password mode. Null is ignored.
    void setText(const char* text);
    const char* getStringValue();
    void setPlaceHolder(const char* text);
    void setFontSize(float size);  // points
    void setFontName(const char* name);
    void setMaxLengthEnabled(bool enabled);
    void setMaxLength(int length);  // characters
    void setPasswordEnabled(bool enabled);
    void setPasswordStyleText(const char* styleText);
    // Closes the keyboard.
    void detachWithIME();
    UICCTextField* getTextFieldRenderer() const { return m_pTextFieldRenderer; }

    // Listeners get the field as the sender; a later call replaces the listener.
    void addAttachWithIMEEvent(CCObject* target, CCMenuHandlerSelector selector);
    void addDetachWithIMEEvent(CCObject* target, CCMenuHandlerSelector selector);
    void addInsertTextEvent(CCObject* target, CCMenuHandlerSelector selector);
    void addDeleteBackwardEvent(CCObject* target, CCMenuHandlerSelector selector);

    // Reports and clears the keyboard events of the last frame, in the order attach, detach,
    // insert, delete.
    void update(float dt) override;
    // Also opens the keyboard.
    void onTouchBegan(const CCPoint& touchPoint) override;
    bool hitTest(const CCPoint& point) override;
    void setColor(const CCColor3B& color) override;
    void setOpacity(std::uint8_t opacity) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    CCNode* getValidNode() override;

protected:
    bool init() override;
    void initNodes() override;

private:
    struct Listener {
        CCObject* target = nullptr;  // not retained
        CCMenuHandlerSelector selector = nullptr;
    };

    // Clears the flag and calls the listener when the flag was set; false once the field ended.
    bool report(bool (UICCTextField::*get)() const, void (UICCTextField::*clear)(bool), const Listener& listener);

    UICCTextField* m_pTextFieldRenderer = nullptr;  // child of the renderer
    Listener m_attachListener;
    Listener m_detachListener;
    Listener m_insertListener;
    Listener m_deleteListener;
    CCSize m_touchSize;
    bool m_bUseTouchArea = false;
};

}  // namespace engine2d::extension
