#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "game/play/effects/GameCommonEffect.h"

#include <array>
#include <string>
#include <vector>

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

class LabelTTF16Bit;

// The target board that flies across the playfield once, carrying up to three target names on
// its plates, reports "ObjBoardFlyEffectEnd" to its delegate and removes itself 0.02 s later.
class ObjBoardFlyEffect : public GameCommonEffect {
public:
    // Hidden until played; the point is not used and the spare number only kept. Autoreleased,
    // or null with one log line when the board armature cannot be made.
    static ObjBoardFlyEffect* create(const engine2d::CCPoint& point, const std::string& firstText, int spare);

    // One text goes on the middle plate; of a longer list the first three fill plates 1 to 3.
    // An empty list changes nothing.
    void setTexts(const std::vector<std::string>& texts);
    // Flies the board once; later calls do nothing.
    void play();
    // Half the height of the board where it waits, at the middle of the playfield, between its
    // flight in from the top and its flight back out (design points).
    static float restingHalfHeight();

    void update(float dt) override;

private:
    bool initWithText(const std::string& firstText, int spare);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
    void playLandingSound();
    void removeSelf(float dt);

    engine2d::extension::CCArmature* board_ = nullptr;  // child
    int spare_ = 0;
    std::string firstText_;
    // Plate labels 1, 2 and 3 (children of the board; any may be null when its label failed).
    std::array<LabelTTF16Bit*, 3> plates_{};
    bool started_ = false;
};

}  // namespace Brivel
