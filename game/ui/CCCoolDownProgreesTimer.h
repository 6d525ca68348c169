#pragma once

#include "engine/core/CCProgressTimer.h"

namespace engine2d {
class CCSprite;
}

// The progress timer of the HUD's cool-downs and charge levels: a radial sweep or a bar over a
// sprite. It computes the vertices the engine's timer draws, at each change of the percentage.
// The owner sets the type, midpoint, bar change rate and `horizontal` after creation; the new
// shape is computed at the next percentage change.
class CCCoolDownProgreesTimer : public engine2d::CCProgressTimer {
public:
    // Radial, 0 %, midpoint (0.5, 0.5), bar change rate (1, 1); autoreleased.
    static CCCoolDownProgreesTimer* create(engine2d::CCSprite* sprite);
    using engine2d::CCProgressTimer::init;
    bool init(engine2d::CCSprite* sprite);

    // Clamped to 0-100; the same value again changes nothing.
    void setPercentage(float percentage);
    float getPercentage() const { return m_fPercentage; }
    void updateProgress();
    // The fan sweeps clockwise from the top (counter-clockwise in reverse), starting at the
    // midpoint. Nothing without a sprite.
    void updateRadial();
    // The bar covers the part of the sprite still cooling down. Nothing without a sprite.
    void updateBar();

    int horizontal = 0;  // 1: the bar's horizontal form

    // The vertices as the engine's timer draws them.
    int getVertexCount() const { return m_nVertexDataCount; }
    const engine2d::CCProgressVertex* getVertexData() const { return m_pVertexData; }

private:
    void setVertex(int index, const engine2d::CCPoint& alpha);
    void reallocate(int count);
};
