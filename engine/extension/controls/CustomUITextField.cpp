#include "engine/extension/controls/CustomUITextField.h"

#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"

namespace engine2d::extension {

namespace {

constexpr float kTextInsetDesignPoints = 5.0f;

}  // namespace

bool CustomUITextField::isKindOfClass(const std::string& className) const {
    return className == platform::EAGLView::kEditBoxTextFieldClass || UITextField::isKindOfClass(className);
}

CCRect CustomUITextField::textRectForBounds(const CCRect& bounds) const {
    const platform::EAGLView* view = platform::EAGLView::sharedEGLView();
    const float contentScale = view ? view->contentScaleFactor() : 1.0f;
    const float inset = CCEGLView::sharedOpenGLView()->getScaleX() * kTextInsetDesignPoints / contentScale;
    return CCRect(bounds.origin.x + inset, bounds.origin.y + inset, bounds.size.width - 2 * inset,
                  bounds.size.height - 2 * inset);
}

CCRect CustomUITextField::editingRectForBounds(const CCRect& bounds) const {
    return textRectForBounds(bounds);
}

}  // namespace engine2d::extension
