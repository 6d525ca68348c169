/*
 * A progress timer that builds its own vertex data, as a radial sweep from the top of the midpoint
 * or as a bar. setPercentage clamps the value, then updateProgress picks updateRadial or updateBar
 * by type. Both write each vertex with setVertex, which takes the position and the texture
 * coordinate from the same point in the unit square. reallocate sizes the buffer whenever the
 * vertex count changes. init always makes the timer radial and centred, with the
 * position-texture-colour shader.
 */
#include "game/ui/CCCoolDownProgreesTimer.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCPointExtension.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSprite.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>

using engine2d::CCPoint;

namespace {

constexpr float kTwoPi = 6.2831855f;

void logPoint(const char* what, const CCPoint& point) {
    engine2d::ccLog(engine2d::LogLevel::Debug, "cool-down", "%s %f,%f", what, point.x, point.y);
}

}  // namespace

CCCoolDownProgreesTimer* CCCoolDownProgreesTimer::create(engine2d::CCSprite* sprite) {
    return engine2d::ccCreateWith(new CCCoolDownProgreesTimer(),
                                  [&](CCCoolDownProgreesTimer* timer) { return timer->init(sprite); });
}

bool CCCoolDownProgreesTimer::init(engine2d::CCSprite* sprite) {
    // This runs before any sprite is set, so it only stores 0; the update functions return early
    // without a sprite.
    setPercentage(0.0f);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_eType = engine2d::kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    setMidpoint(CCPoint(0.5f, 0.5f));
    setBarChangeRate(CCPoint(1.0f, 1.0f));
    if (sprite) setSprite(sprite);
    setShaderProgram(
        engine2d::CCShaderCache::sharedShaderCache()->getProgramForKey(engine2d::kShaderPositionTextureColor));
    return true;
}

void CCCoolDownProgreesTimer::setPercentage(float percentage) {
    // An unchanged value returns early, so the vertices are not rebuilt.
    if (percentage == m_fPercentage) return;
    m_fPercentage = std::clamp(percentage, 0.0f, 100.0f);
    updateProgress();
}

void CCCoolDownProgreesTimer::updateProgress() {
    if (m_eType == engine2d::kCCProgressTimerTypeBar) {
        updateBar();
    } else if (m_eType == engine2d::kCCProgressTimerTypeRadial) {
        updateRadial();
    }
}

void CCCoolDownProgreesTimer::setVertex(int index, const CCPoint& alpha) {
    engine2d::CCProgressVertex& vertex = m_pVertexData[index];
    // The texture coordinate and the vertex come from the same point, so the fill shows exactly
    // the matching part of the sprite.
    vertex.texCoords = textureCoordFromAlphaPoint(alpha);
    const CCPoint position = vertexFromAlphaPoint(alpha);
    vertex.vertices = {position.x, position.y};
}

void CCCoolDownProgreesTimer::reallocate(int count) {
    std::free(m_pVertexData);
    // Zero-filled, and freed by the engine's timer with free().
    m_pVertexData = static_cast<engine2d::CCProgressVertex*>(std::calloc(static_cast<std::size_t>(count),
                                                                          sizeof(engine2d::CCProgressVertex)));
    // If allocation fails the count drops to 0, and the updates stop at their null-buffer checks.
    m_nVertexDataCount = m_pVertexData ? count : 0;
}

void CCCoolDownProgreesTimer::updateRadial() {
    if (!m_pSprite) return;
    const float alpha = m_fPercentage / 100.0f;
    // Unless reversed, the angle is 2π × (1 − alpha). The sweep's point is the top middle turned
    // by that angle round the midpoint.
    const float angle = kTwoPi * (m_bReverseDirection ? alpha : 1.0f - alpha);
    const CCPoint midpoint = m_tMidpoint;
    const CCPoint topMid(midpoint.x, 1.0f);
    const CCPoint percentPoint = engine2d::ccpRotateByAngle(topMid, midpoint, angle);

    CCPoint hit = topMid;
    int index = 0;
    // A full circle takes every corner and ends back at the top middle. Zero gives a fan of three
    // points with no area.
    if (alpha == 1.0f) {
        index = 4;
    } else if (alpha != 0.0f) {
        // The edge of the unit square the sweep's line leaves through; the top edge is split at
        // the midpoint into its first (i = 0) and last (i = 4) halves.
        float minT = FLT_MAX;
        for (int i = 0; i <= 4; ++i) {
            CCPoint edgeA = boundaryTexCoord(static_cast<unsigned int>(i % 4));
            CCPoint edgeB = boundaryTexCoord(static_cast<unsigned int>((i + 3) % 4));
            if (i == 0) edgeB = engine2d::ccpLerp(edgeA, edgeB, 1.0f - midpoint.x);
            if (i == 4) edgeA = engine2d::ccpLerp(edgeA, edgeB, 1.0f - midpoint.x);
            float s = 0.0f;
            float t = 0.0f;
            if (!engine2d::ccpLineIntersect(edgeA, edgeB, midpoint, percentPoint, s, t)) continue;
            if ((i == 0 || i == 4) && !(s >= 0.0f && s <= 1.0f)) continue;
            // Among the edges the line crosses ahead of the midpoint, the nearest one (smallest t)
            // is where the sweep leaves the square.
            if (t >= 0.0f && t < minT) {
                minT = t;
                index = i;
            }
        }
        // This is the edge crossing, found by scaling the midpoint-to-point step by t.
        hit = midpoint + (percentPoint - midpoint) * minT;
    }

    // The fan is the midpoint, the top middle, one vertex per corner passed, and the crossing
    // point.
    const int count = index + 3;
    const bool rebuild = m_nVertexDataCount != count || !m_pVertexData;
    if (rebuild) reallocate(count);
    if (!m_pVertexData) return;
    updateColor();
    // The fixed vertices are written only when the buffer is rebuilt. Otherwise only the last
    // vertex moves.
    if (rebuild) {
        setVertex(0, midpoint);
        setVertex(1, topMid);
        logPoint("midpoint", midpoint);
        logPoint("topMid", topMid);
        for (int i = 0; i < index; ++i) {
            const CCPoint corner = boundaryTexCoord(static_cast<unsigned int>(i));
            setVertex(i + 2, corner);
            engine2d::ccLog(engine2d::LogLevel::Debug, "cool-down", "alphaPoint--%d %f,%f", i, corner.x, corner.y);
        }
    }
    // The crossing is always the last vertex, so it moves on every update.
    setVertex(m_nVertexDataCount - 1, hit);
    logPoint("hit", hit);
}

void CCCoolDownProgreesTimer::updateBar() {
    if (!m_pSprite) return;
    const float alpha = m_fPercentage / 100.0f;
    const CCPoint rate = m_tBarChangeRate;
    CCPoint min;
    CCPoint max;
    if (horizontal == 1) {
        const CCPoint offset((1.0f - rate.x) + alpha * rate.x, 0.0f);
        max = m_tMidpoint - offset;
        min = CCPoint(0.0f, 0.0f);
    } else {
        const CCPoint offset(0.0f, (1.0f - rate.y) + alpha * rate.y);
        max = m_tMidpoint - offset;
        min = m_tMidpoint + offset;
    }
    min.x = std::min(min.x, 0.0f);
    min.y = std::min(min.y, 0.0f);

    int first = 0;
    if (!m_bReverseDirection) {
        // Without reversal, four vertices hold the moving quad.
        if (!m_pVertexData) reallocate(4);
    } else {
        if (!m_pVertexData) {
            // Reversed, eight vertices: the four fixed corners at 0, 1, 6 and 7 stay, and the
            // moving quad fills 2 to 5.
            reallocate(8);
            if (!m_pVertexData) return;
            setVertex(0, CCPoint(0.0f, 1.0f));
            setVertex(1, CCPoint(0.0f, 0.0f));
            setVertex(6, CCPoint(1.0f, 1.0f));
            setVertex(7, CCPoint(1.0f, 0.0f));
        }
        first = 2;
    }
    if (!m_pVertexData) return;
    // The quad's corners go top-left, bottom-left, top-right, bottom-right from min and max.
    setVertex(first, CCPoint(min.x, max.y));
    setVertex(first + 1, CCPoint(min.x, min.y));
    setVertex(first + 2, CCPoint(max.x, max.y));
    setVertex(first + 3, CCPoint(max.x, min.y));
    updateColor();
}
