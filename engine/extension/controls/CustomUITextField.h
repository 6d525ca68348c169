#pragma once

#include "engine/platform/sdl/UITextField.h"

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
    // The bounds inset on every side by five design points in view points: 5 x the GL view's
    // horizontal design-to-frame scale / the platform view's content scale factor.
    CCRect textRectForBounds(const CCRect& bounds) const override;
    // The same rectangle as the text.
    CCRect editingRectForBounds(const CCRect& bounds) const override;
};

}  // namespace engine2d::extension
