#pragma once

#include "engine/base/CCObject.h"
#include "engine/core/CCTouchDelegate.h"

namespace screenstest {

// Counts the touches that reach it; registered beside the screens, not by them.
class Bystander : public engine2d::CCObject, public engine2d::CCTouchDelegate {
public:
    bool touchBegan(engine2d::CCTouch*, engine2d::CCEvent*) override {
        ++touches;
        return false;
    }
    int touches = 0;
};

}  // namespace screenstest
