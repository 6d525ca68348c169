/*
 * Keeps a field's first-responder flag in step with the host's keyboard: becoming and resigning go
 * through the superview, and leaving the superview resigns first.
 */
#include "engine/core/UITextField.h"

#include "engine/core/TextFieldHost.h"

namespace engine2d::platform {

UITextField::~UITextField() { removeFromSuperview(); }

void UITextField::removeFromSuperview() {
    if (!superview_) return;
    // Resigning while still attached lets the host hide the keyboard.
    resignFirstResponder();
    superview_->removeSubview(this);
}

bool UITextField::becomeFirstResponder() {
    if (!superview_) return false;
    // A field that already holds the keyboard makes no second call to the host.
    if (firstResponder_) return true;
    // One field at a time holds the keyboard.
    for (UITextField* field : superview_->subviews()) field->firstResponder_ = false;
    firstResponder_ = true;
    superview_->becomeFirstResponder();
    return true;
}

bool UITextField::resignFirstResponder() {
    // A field that does not hold the keyboard never hides it for another field.
    if (!firstResponder_) return true;
    firstResponder_ = false;
    if (superview_) superview_->resignFirstResponder();
    return true;
}

}  // namespace engine2d::platform
