#pragma once

#include "engine/extension/armature/CCArmature.h"

#include <string_view>

namespace Brivel {

// An armature that can fade itself out: once its owner sets `fading`, every update lowers its
// opacity along 1 - p^4 over `fadeDuration`; when that has run out it stops its animation,
// draws nothing more and reports the movement "end" (MovementComplete) on every later update
// until its owner removes it.
class MyArmature : public engine2d::extension::CCArmature {
public:
    // Autoreleased; null when no armature data of that name was loaded.
    static MyArmature* create(std::string_view name);

    MyArmature() = default;
    ~MyArmature() override;

    bool init() override;
    bool init(std::string_view name) override;
    bool init(std::string_view name, engine2d::extension::CCBone* parentBone) override;

    void update(float dt) override;
    void draw() override;

    float fadeDuration = 0.0f;  // seconds; written by the owner before the fade starts
    float fadeElapsed = 0.0f;   // seconds of fading so far
    bool fading = false;        // while set, updates advance the fade
    bool finished = false;      // the fade has run out; nothing is drawn from then on
};

}  // namespace Brivel
