#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "game/ui/MyUIButton.h"

#include <initializer_list>
#include <string>

namespace engine2d::extension {
class UILayer;
}

namespace Brivel {

// One button of a screen's table: the slot that keeps it, its picture (a sprite frame), where it
// stands, its release listener, and a caption of titleSize points unless the title is empty.
struct ButtonTableEntry {
    engine2d::CCRetained<MyUIButton>& slot;
    const char* frame;
    engine2d::CCPoint position;
    engine2d::CCMenuHandlerSelector listener;
    std::string title = {};
    float titleSize = 0;
};

// Makes each entry's button at the scale, touch enabled, releasing (or cancelling) to the
// listener on target; adds it to the layer and keeps it in the entry's slot. A button that cannot
// be made is left out; without a layer, none is made.
void addButtonTable(engine2d::extension::UILayer* layer, engine2d::CCObject* target, float scale,
                    std::initializer_list<ButtonTableEntry> entries);

}  // namespace Brivel
