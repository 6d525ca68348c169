/*
 * Builds the root container, returning null after releasing it when init fails.
 */
#include "engine/extension/gui/UIRootWidget.h"

namespace engine2d::extension {

UIRootWidget::UIRootWidget() { m_WidgetClass = kUIWidgetClassRootWidget; }

UIRootWidget::~UIRootWidget() = default;

UIRootWidget* UIRootWidget::create() {
    auto* root = new UIRootWidget();
    if (root->init()) return root;
    root->release();
    return nullptr;
}

}  // namespace engine2d::extension
