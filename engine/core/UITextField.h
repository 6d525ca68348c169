#pragma once

#include "engine/base/CCGeometry.h"

#include <string>

namespace engine2d::platform {

class TextFieldHost;

// The text field that an edit box lays over the GL view (the phone's UITextField): a
// frame in view points and the keyboard while it is first responder. The keyboard is the
// view's, so a field becomes first responder through its superview (the platform's GL view),
// which shows the keyboard on its behalf. Main thread only.
class UITextField {
public:
    static constexpr const char* kClassName = "UITextField";

    explicit UITextField(const CCRect& frame) : frame_(frame) {}
    virtual ~UITextField();  // leaves its superview, giving the keyboard up
    UITextField(const UITextField&) = delete;
    UITextField& operator=(const UITextField&) = delete;

    // Whether the field is of the named class or derives from it: the GL view finds fields by
    // class name, as the phone's views do.
    virtual bool isKindOfClass(const std::string& className) const {
        return className == kClassName;
    }

    const CCRect& frame() const { return frame_; }
    void setFrame(const CCRect& frame) { frame_ = frame; }
    // The frame's size at the origin.
    CCRect bounds() const { return CCRect(0, 0, frame_.size.width, frame_.size.height); }
    // Where the text is drawn, and where it is edited, within the given bounds: all of them.
    virtual CCRect textRectForBounds(const CCRect& bounds) const { return bounds; }
    virtual CCRect editingRectForBounds(const CCRect& bounds) const { return bounds; }

    TextFieldHost* superview() const { return superview_; }
    // Gives the keyboard up first.
    void removeFromSuperview();

    // Shows the keyboard for this field; false without a superview.
    bool becomeFirstResponder();
    // Hides the keyboard when this field holds it; true.
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder_; }

private:
    friend class TextFieldHost;  // sets and clears the superview and the keyboard

    CCRect frame_;  // view points
    TextFieldHost* superview_ = nullptr;
    bool firstResponder_ = false;
};

}  // namespace engine2d::platform
