/*
 * Slides a figure in from just past the right edge of the round's width and back out again.
 * standOffRightEdge sets start, turn and position, and slideFigure then moves position each frame.
 */
#include "game/play/bosses/RightEdgeBossEffect.h"

#include "engine/core/CCNode.h"
#include "game/play/effects/EffectArt.h"

namespace Brivel {

void RightEdgeBossEffect::standOffRightEdge(engine2d::CCNode* figure) {
    const engine2d::CCSize size = figure != nullptr ? scaledSizeOf(figure) : engine2d::CCSize();
    // Centres sit half a width past or inside the edge, half a height up: a 100-wide figure on a
    // width of 480 starts at x 530 and turns at 430.
    start = engine2d::CCPoint(roundWidth() + size.width / 2.0f, size.height / 2.0f);
    turn = engine2d::CCPoint(roundWidth() - size.width / 2.0f, size.height / 2.0f);
    position = start;
    if (figure != nullptr) figure->setPosition(position);
}

RightEdgeBossEffect::SlideStep RightEdgeBossEffect::slideFigure(float dt, engine2d::CCNode* figure) {
    position.x += movingLeft ? -speed * dt : speed * dt;
    SlideStep step = SlideStep::kMoving;
    if (movingLeft && position.x < turn.x) {
        movingLeft = false;
        step = SlideStep::kTurned;
    } else if (!movingLeft && position.x > start.x) {
        movingLeft = true;
        step = SlideStep::kBackOut;
    }
    if (figure != nullptr) figure->setPosition(position);
    return step;
}

}  // namespace Brivel
