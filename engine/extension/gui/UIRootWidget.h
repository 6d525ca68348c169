#pragma once

#include "engine/extension/gui/UIContainerWidget.h"

namespace engine2d::extension {

// The root of a UI layer's widget tree.
class UIRootWidget : public UIContainerWidget {
public:
    UIRootWidget();
    ~UIRootWidget() override;

    static UIRootWidget* create();  // not autoreleased
};

}  // namespace engine2d::extension
