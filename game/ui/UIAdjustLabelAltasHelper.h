#pragma once

#include "engine/extension/gui/UILabelAtlas.h"

// An atlas-number label that remembers where and how wide its text may be; callers change its
// text with setLabelTextFitted (LabelFitting.h) and these three values.
class UIAdjustLabelAltasHelper : public engine2d::extension::UILabelAtlas {
public:
    // Not autoreleased: the caller owns the one reference (widget convention); null when the
    // widget's init fails.
    static UIAdjustLabelAltasHelper* create(const engine2d::CCPoint& centre, float maxWidth, float baseScale);

    engine2d::CCPoint centre;  // where the text is centred, in the parent's space
    float maxWidth = 0.0f;     // points
    float baseScale = 1.0f;
};
