#pragma once

#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIWidget.h"

namespace engine2d::extension {

// Calls fn with each widget of a child array, in order; a null array has none.
template <class Fn>
void forEachChildWidget(CCArray* children, Fn&& fn) {
    if (!children) return;
    for (CCObject* child : *children) fn(static_cast<UIWidget*>(child));
}

}  // namespace engine2d::extension
