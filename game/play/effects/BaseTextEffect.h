#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"
// Whole: a subclass hands the value labels it is given to attachLabelToBone as nodes.
#include "engine/graphics/CCLabelBMFont.h"

#include <string>
#include <vector>

namespace engine2d {
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// A reward text that rides on the bones of a short armature animation (+5S, +10C, -hs), plays
// once and removes itself 0.02 s after its movement completes. The subclasses say which
// animation and which labels. Each text starts at its bone, just past the icon it stands beside,
// however long it is.
class BaseTextEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Where a column of icons and the texts beside them go over the movement, in armature points
    // about its origin, as the armature's movement lays them out.
    struct Reach {
        float iconX;         // the icons' column
        float lowestY;       // the centres of the lowest and the highest rows it passes
        float highestY;
        float iconHalf;      // half an icon's side; the texts are no taller
        float textOffset;    // from an icon's centre to where its text starts
        float largestScale;  // of an icon and its text, as it pops in
    };

    // Of the armature, which the device's artwork scale shrinks (to 0.42 on the phone): the phone
    // shows the digits some 15 points high, to be read at a glance wherever they fly.
    static constexpr float kValueLabelScale = 1.0f;

    // kind 1: "+<n>C"; else a value of 1 or more "+<n>S"; else a penalty: "-" then the value's
    // digits as the letters a-j (0 is a, 7 is h) then "s".
    static std::string formatValueText(int value, int kind);

    void onArmatureMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                            const char* movementName);
    void finishEffect(float dt = 0.0f);
    // While the armature plays that movement, the label takes the bone's place and shows.
    void attachLabelToBone(const char* movementName, engine2d::CCNode* label, const char* boneName);
    // Moves the effect as little as it can so that all its movement covers, icons and texts, lies
    // inside `room` (its parent's points); centred on a room too small for it. An effect that
    // gave no reach stays where it was put.
    void keepInside(const engine2d::CCRect& room);

    engine2d::extension::CCArmature* armature = nullptr;  // child

protected:
    // Loads the export file (with its sheet unless `sheetWithFile`, which gives all three in one
    // call), plays the movement once at the position; false without the armature.
    bool initArmature(const engine2d::CCPoint& position, const char* exportFile, const char* armatureName,
                      const char* movementName, bool sheetWithFile);
    // A hidden label of the value on the armature; null when the font cannot be read.
    engine2d::CCLabelBMFont* addValueLabel(int value, int kind);
    // Puts the label on the armature at `scale` of it, the middle of its left edge on the bone,
    // hidden until attachLabelToBone shows it; false without the armature or the label.
    bool addLabel(engine2d::CCNode* label, float scale);
    void setReach(const Reach& reach) { reach_ = reach; }

private:
    std::vector<engine2d::CCNode*> labels_;  // children of the armature
    Reach reach_{};
};

}  // namespace Brivel
