#pragma once

#include "engine/base/CCObject.h"

namespace engine2d::extension {

// One listener slot of a widget event: a target (not retained) and its member function, called
// with the widget as the sender. Empty until set; an empty slot fires nothing.
struct UIEventListener {
    CCObject* target = nullptr;
    CCMenuHandlerSelector selector = nullptr;

    void fire(CCObject* sender) const {
        if (target && selector) (target->*selector)(sender);
    }
};

}  // namespace engine2d::extension
