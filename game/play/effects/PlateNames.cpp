/*
 * Gives a board's named plate labels one shared font size. Each label is reset to the caption size
 * divided by its own scale and shrunk by fitLabelFontToWidth to the width. The smallest result is
 * then set on all of them.
 */
#include "game/play/effects/PlateNames.h"

#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>
#include <string>

namespace Brivel {

void fitPlateNames(const std::array<LabelTTF16Bit*, 3>& plates, float captionSize, float width) {
    float size = 0;
    for (LabelTTF16Bit* plate : plates) {
        if (plate == nullptr || plate->getString()[0] == '\0' || plate->getScale() <= 0) continue;
        plate->setFontSize(captionSize / plate->getScale());
        const std::string name = plate->getString();
        fitLabelFontToWidth(plate, name.c_str(), width);
        // A size of 0 means no plate has been seen yet. With fitted sizes of 40 and 32, size ends
        // at 32.
        size = size > 0 ? std::min(size, plate->getFontSize()) : plate->getFontSize();
    }
    for (LabelTTF16Bit* plate : plates) {
        if (plate != nullptr && plate->getString()[0] != '\0' && plate->getScale() > 0) plate->setFontSize(size);
    }
}

}  // namespace Brivel
