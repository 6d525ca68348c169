/*
 * Reparents a widget; the hold keeps it alive between its removal, made without clean-up, and its
 * adding.
 */
#include "game/ui/MoveWidget.h"

#include "engine/base/CCRetained.h"
#include "engine/extension/gui/UIWidget.h"

namespace Brivel {

void moveWidget(engine2d::extension::UIWidget* widget, engine2d::extension::UIWidget* from,
                engine2d::extension::UIWidget* to) {
    const engine2d::CCScopedHold hold(widget);
    from->removeChild(widget, false);
    to->addChild(widget);
}

}  // namespace Brivel
