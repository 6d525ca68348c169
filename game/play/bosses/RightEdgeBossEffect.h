#pragma once

#include "engine/base/CCGeometry.h"
#include "game/play/bosses/CCBossEffect.h"

namespace engine2d {
class CCNode;
}

namespace Brivel {

// A boss whose figure comes in from the right edge of the round's screen and goes back out: it
// stands just past the edge on the bottom, slides left at speed until wholly in, turns, and
// slides right until it stands where it began.
class RightEdgeBossEffect : public CCBossEffect {
public:
    enum class SlideStep { kMoving, kTurned, kBackOut };

    engine2d::CCPoint start;  // just past the edge
    engine2d::CCPoint turn;   // wholly in
    engine2d::CCPoint position;
    float speed = kSlideSpeed;
    bool movingLeft = true;

protected:
    // Stands the figure, already scaled, at the start (a null figure counts as no size).
    void standOffRightEdge(engine2d::CCNode* figure);
    // Moves by dt and puts the figure (if any) there; kTurned on the frame it turns back out,
    // kBackOut on the frame it has come back past the start and faces left again.
    SlideStep slideFigure(float dt, engine2d::CCNode* figure);
};

}  // namespace Brivel
