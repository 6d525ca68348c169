#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"
#include "engine/base/ccTypes.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/graphics/ccQuadTypes.h"

#include <cstddef>

namespace engine2d {

class CCSprite;

// One vertex of a progress timer's shape, as GL reads it: position at byte 0, colour at byte 8,
// texture coordinates at byte 12, stride 20.
struct CCProgressVertex {
    struct Position {
        float x;
        float y;
    };
    Position vertices;  // points, in the timer's space
    CCColor4B colors;
    CCTexCoord2F texCoords;
};

static_assert(sizeof(CCProgressVertex) == 20 && offsetof(CCProgressVertex, colors) == 8 &&
                  offsetof(CCProgressVertex, texCoords) == 12,
              "CCProgressVertex must match the GL vertex layout");

enum CCProgressTimerType {
    kCCProgressTimerTypeRadial = 0,  // drawn as one triangle fan
    kCCProgressTimerTypeBar = 1,     // drawn as a triangle strip, two in reverse direction
};

// Shows part of a sprite's picture as a progress indicator. The timer maps points of the
// sprite's unit square (0,0 bottom-left, 1,1 top-right) onto its quad and draws the vertex
// array with the sprite's texture; it never computes the vertices itself. A subclass sets the
// percentage, fills the vertex array (allocated with malloc, freed by the timer) and sets the
// count.
class CCProgressTimer : public CCNodeRGBA {
public:
    // Radial, 0 %, no sprite, no vertices, midpoint and bar change rate (0, 0).
    CCProgressTimer() = default;
    ~CCProgressTimer() override;

    // Retained; the timer takes the sprite's content size and drops its vertices. Not null.
    void setSprite(CCSprite* sprite);
    // Drops the vertices when the type changes.
    void setType(int type);  // CCProgressTimerType
    void setAnchorPoint(const CCPoint& anchorPoint) override;

    virtual CCPoint getMidpoint();
    // Clamped into the unit square.
    virtual void setMidpoint(const CCPoint& midpoint);
    virtual CCPoint getBarChangeRate();
    // Stored as given.
    virtual void setBarChangeRate(const CCPoint& rate);

    // A unit-square point mapped into the sprite's texture rectangle (x and y swapped for a
    // rotated rectangle); (0, 0) without a sprite.
    CCTexCoord2F textureCoordFromAlphaPoint(CCPoint alpha);
    // A unit-square point mapped onto the sprite quad's positions; (0, 0) without a sprite.
    CCPoint vertexFromAlphaPoint(CCPoint alpha);
    // Copies the colour of the sprite quad's top-left vertex into every vertex.
    void updateColor();
    // Corners of the unit square: clockwise from top-right, or in reverse direction mirrored
    // left to right; (0, 0) for an index above 3.
    CCPoint boundaryTexCoord(unsigned int index);

    // Nothing without a sprite, vertices or shader program. Radial: one fan. Bar: one strip,
    // or in reverse direction two strips of half the vertices each (counted as two draws).
    void draw() override;

protected:
    int m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0.0f;     // 0 to 100
    CCRetained<CCSprite> m_pSprite;
    int m_nVertexDataCount = 0;
    CCProgressVertex* m_pVertexData = nullptr;  // malloc'd, owned
    CCPoint m_tMidpoint;                        // unit square
    CCPoint m_tBarChangeRate;
    bool m_bReverseDirection = false;
};

}  // namespace engine2d
