#pragma once

#include "engine/core/UITextField.h"

#include <string>

namespace engine2d::extension {

// The text field an edit box lays over the GL view: its text sits five design points inside
// its bounds on every side. While it holds the keyboard, a touch on the screen makes the GL view
// take the keyboard from it.
class CustomUITextField : public platform::UITextField {
public:
    using UITextField::UITextField;

    // "CustomUITextField", the class the GL view looks for, or a base's name.
    bool isKindOfClass(const std::string& className) const override;
    // The bounds inset on every side by five design points in view points (the current
    // text-field host's scale; one design point a view point without a host).
    CCRect textRectForBounds(const CCRect& bounds) const override;
    // The same rectangle as the text.
    CCRect editingRectForBounds(const CCRect& bounds) const override;
};

}  // namespace engine2d::extension
