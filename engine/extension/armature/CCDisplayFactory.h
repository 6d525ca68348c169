#pragma once

namespace engine2d {
class CCParticleSystem;
}  // namespace engine2d

namespace engine2d::extension {

class CCBone;
class CCDecorativeDisplay;

// Builds the node of a bone's display entry by the kind of its record (a skin, a child armature
// or a particle system), and refreshes the node of the current entry on every bone update.
class CCDisplayFactory {
public:
    static void createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    // A skin of the record's sprite frame, with the pivot and contours of its texture record.
    static void createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    // A child armature, whose top bones hang under the bone.
    static void createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    // Dirty: the bone or its armature moved in this update. A child armature advances only then.
    static void updateDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, float dt, bool dirty);
    // The emitter follows the bone's position and scale (not its rotation) and advances by dt.
    static void updateParticleDisplay(CCBone* bone, CCParticleSystem* particleSystem, float dt);
};

}  // namespace engine2d::extension
