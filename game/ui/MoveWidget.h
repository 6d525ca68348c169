#pragma once

namespace engine2d::extension {
class UIWidget;
}

namespace Brivel {

// Takes a widget from one parent and adds it to another. The widget is held in between, since
// the old parent may hold its only reference.
void moveWidget(engine2d::extension::UIWidget* widget, engine2d::extension::UIWidget* from,
                engine2d::extension::UIWidget* to);

}  // namespace Brivel
