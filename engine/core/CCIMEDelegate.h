#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d {

// What a keyboard notification tells: the keyboard's frame before and after its animation, in
// design points with y growing upwards (a keyboard along the bottom edge has y 0).
struct CCIMEKeyboardNotificationInfo {
    CCRect begin;
    CCRect end;
    float duration = 0.0f;  // seconds
};

// Receiver of keyboard text. Every living delegate is registered with the text-input dispatcher
// (from construction to destruction), so all get the keyboard notifications; text goes only to
// the one attached to the keyboard. The base refuses to attach or detach and ignores everything.
class CCIMEDelegate {
public:
    CCIMEDelegate(const CCIMEDelegate&) = delete;
    CCIMEDelegate& operator=(const CCIMEDelegate&) = delete;
    virtual ~CCIMEDelegate();

    // Ask the dispatcher to attach or detach this delegate; false when refused.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    // length: bytes of UTF-8 text, more than 0; text need not be zero-terminated.
    virtual void insertText(const char* /*text*/, int /*length*/) {}
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(const CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidShow(const CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardWillHide(const CCIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidHide(const CCIMEKeyboardNotificationInfo& /*info*/) {}

protected:
    CCIMEDelegate();
};

}  // namespace engine2d
