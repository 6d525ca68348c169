#pragma once

namespace engine2d::extension {

class CCBone;
class CCDecorativeDisplay;

// Builds the node of a bone's display entry by the kind of its record, and refreshes the node
// of the current entry on every bone update.
class CCDisplayFactory {
public:
    static void createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    // A child armature, whose top bones hang under the bone.
    static void createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    // Dirty: the bone or its armature moved in this update. A child armature advances only then.
    static void updateDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, float dt, bool dirty);
};

}  // namespace engine2d::extension
