/*
 * Insets the text and editing rectangles of an edit box's native text field by a fixed
 * design-point margin, scaled by the current host. It also answers type queries for the edit-box
 * class name the host uses, as well as its base's names.
 */
#include "engine/extension/controls/CustomUITextField.h"

#include "engine/core/TextFieldHost.h"

namespace engine2d::extension {

namespace {

constexpr float kTextInsetDesignPoints = 5.0f;

}  // namespace

bool CustomUITextField::isKindOfClass(const std::string& className) const {
    return className == platform::TextFieldHost::kEditBoxTextFieldClass || UITextField::isKindOfClass(className);
}

CCRect CustomUITextField::textRectForBounds(const CCRect& bounds) const {
    const platform::TextFieldHost* host = platform::TextFieldHost::current();
    // Example: with a host giving 2 view points per design point, the inset is 10, so bounds (0,
    // 0, 200, 40) become (10, 10, 180, 20).
    const float inset = kTextInsetDesignPoints * (host ? host->viewPointsPerDesignPoint() : 1.0f);
    return CCRect(bounds.origin.x + inset, bounds.origin.y + inset, bounds.size.width - 2 * inset,
                  bounds.size.height - 2 * inset);
}

CCRect CustomUITextField::editingRectForBounds(const CCRect& bounds) const {
    return textRectForBounds(bounds);
}

}  // namespace engine2d::extension
