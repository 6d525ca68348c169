#pragma once

#include "engine/extension/gui/UILayer.h"

namespace Brivel {

// The layer's widget of the name as the widget class; null without the layer, the widget or
// when the widget is of another class.
template <typename Widget>
Widget* widgetNamed(engine2d::extension::UILayer* layer, const char* name) {
    return layer != nullptr ? dynamic_cast<Widget*>(layer->getWidgetByName(name)) : nullptr;
}

}  // namespace Brivel
