/*
 * Builds a screen's buttons from a table. Each entry gives a button with its frame picture, scale,
 * position, touch, an optional caption and a release listener on the target. The layer holds the
 * button and the entry's slot keeps it.
 */
#include "game/ui/ButtonTable.h"

#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UITextureLoader.h"

namespace Brivel {

void addButtonTable(engine2d::extension::UILayer* layer, engine2d::CCObject* target, float scale,
                    std::initializer_list<ButtonTableEntry> entries) {
    if (layer == nullptr) return;
    for (const ButtonTableEntry& entry : entries) {
        MyUIButton* button = MyUIButton::create(false);
        // If a button cannot be created, it is skipped and its slot is left unchanged.
        if (button == nullptr) continue;
        button->loadNormalTexture(entry.frame, engine2d::extension::kUITextureKindSpriteFrame);
        button->setScale(scale);
        button->setPosition(entry.position);
        button->setTouchEnabled(true);
        if (!entry.title.empty()) {
            button->setText(entry.title.c_str());
            button->setFontSize(entry.titleSize);
        }
        button->addReleaseEvent(target, entry.listener);
        layer->addWidget(button);  // takes the reference create gave
        // The slot is filled only after the layer holds the button, so the screen can reach it
        // later.
        entry.slot.reset(button);
    }
}

}  // namespace Brivel
