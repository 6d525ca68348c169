/*
 * Sets the centre, width limit and base scale before init. When init fails it releases the one
 * reference and returns null; otherwise it anchors the label at its left middle.
 */
#include "game/ui/UIAdjustLabelAltasHelper.h"

UIAdjustLabelAltasHelper* UIAdjustLabelAltasHelper::create(const engine2d::CCPoint& centre, float maxWidth,
                                                           float baseScale) {
    auto* label = new UIAdjustLabelAltasHelper();
    label->centre = centre;
    label->maxWidth = maxWidth;
    label->baseScale = baseScale;
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    // setLabelTextFitted places the text by its left edge.
    label->setAnchorPoint(engine2d::CCPoint(0.0f, 0.5f));
    return label;
}
