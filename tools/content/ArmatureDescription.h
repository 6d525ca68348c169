#pragma once

#include "tools/content/Colour.h"
#include "tools/content/InventoryFile.h"

#include <cmath>
#include <string>
#include <vector>

namespace Brivel::content {

// One key frame of a bone's track. Positions are points with y up, rotation is degrees
// clockwise, alpha 0-1; the tint multiplies the skin's colours.
struct ArmatureKey {
    int frame = 0;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    Colour tint{1, 1, 1};
    int display = 0;  // index into the bone's skins; -1 shows nothing
    int z = 0;
    int easing = 0;   // the engine's easing number of the segment that starts here
    std::string event;

    // This key's pose moved the fraction t (0-1) of the way to `to`: frame, place, scale, turn,
    // alpha and tint; the rest stays this key's, without its event.
    ArmatureKey towards(const ArmatureKey& to, double t) const {
        ArmatureKey key = *this;
        key.event.clear();
        key.frame = frame + static_cast<int>(std::lround((to.frame - frame) * t));
        key.x += (to.x - x) * t;
        key.y += (to.y - y) * t;
        key.scaleX += (to.scaleX - scaleX) * t;
        key.scaleY += (to.scaleY - scaleY) * t;
        key.rotation += (to.rotation - rotation) * t;
        key.alpha += (to.alpha - alpha) * t;
        key.tint = tint.mix(to.tint, t);
        return key;
    }
};

struct ArmatureTrack {
    std::string bone;
    std::vector<ArmatureKey> keys;
};

struct ArmatureMovement {
    std::string name;
    int frames = 0;
    bool loop = false;
    int transition = 0;  // frames of the lead-in from the previous pose
    std::vector<ArmatureTrack> tracks;
};

struct ArmatureBone {
    std::string name;
    std::string parent;
    std::vector<std::string> skins;  // sprite frame names, display index order
    int z = 0;
};

// A skin picture: a sprite frame drawn on one of the armature sheets.
struct ArmatureSkin {
    std::string sheet;       // "animation/Ani32_1"
    InventoryEntry picture;  // frame name, recipe, size and parameters
    double pivotX = 0.5;     // the bone's point on the picture, fractions from the bottom left
    double pivotY = 0.5;
};

// One export file: its armature, the sheets it lists and its movements.
struct ArmatureDescription {
    std::string file;  // "animation/AiJi.ExportJson"
    std::string name;  // the armature's name
    std::vector<std::string> sheets;
    std::vector<ArmatureBone> bones;
    std::vector<ArmatureMovement> movements;
    int line = 0;
};

}  // namespace Brivel::content
