/*
 * Free functions for 2-D vector maths on CCPoint: length, distance, normalising, angle,
 * interpolation, clamping, rotation about a pivot and line intersection.
 */
#include "engine/base/CCPointExtension.h"

#include <cmath>
#include <utility>

namespace engine2d {

namespace {

bool samePoint(const CCPoint& a, const CCPoint& b) {
    // Exact float equality, so a segment whose ends differ only slightly still counts as a line.
    return a.x == b.x && a.y == b.y;
}

}  // namespace

float ccpLength(const CCPoint& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float ccpDistance(const CCPoint& a, const CCPoint& b) {
    return ccpLength(a - b);
}

CCPoint ccpNormalize(const CCPoint& v) {
    const float length = ccpLength(v);
    // Only an exactly zero length takes this branch; any other length, however small, is divided
    // by.
    if (length == 0.0f) return CCPoint(1.0f, 0.0f);
    return CCPoint(v.x / length, v.y / length);
}

float ccpToAngle(const CCPoint& v) {
    return std::atan2(v.y, v.x);
}

CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha) {
    return a * (1.0f - alpha) + b * alpha;
}

float clampf(float value, float bound1, float bound2) {
    // Swapping lets callers pass the bounds in either order, e.g. clampf(5, 3, 1) gives 3.
    if (bound1 > bound2) std::swap(bound1, bound2);
    if (value < bound1) return bound1;
    if (value > bound2) return bound2;
    return value;
}

CCPoint ccpClamp(const CCPoint& p, const CCPoint& bound1, const CCPoint& bound2) {
    return CCPoint(clampf(p.x, bound1.x, bound2.x), clampf(p.y, bound1.y, bound2.y));
}

CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) {
    return v.rotateByAngle(pivot, angle);
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& G, const CCPoint& H, float& s,
                      float& t) {
    if (samePoint(A, B) || samePoint(G, H)) return false;

    const CCPoint BA = B - A;
    const CCPoint HG = H - G;
    const CCPoint AG = A - G;
    // Cross product of the two direction vectors, zero when the lines are parallel. Example: A
    // (0,0), B (2,0), G (1,-1), H (1,1) give BA (2,0), HG (0,2) and AG (-1,1), so the denominator
    // is 4 and s and t are both 2 / 4 = 0.5, meeting at (1,0).
    const float denominator = HG.y * BA.x - HG.x * BA.y;

    s = HG.x * AG.y - HG.y * AG.x;
    t = BA.x * AG.y - BA.y * AG.x;

    if (denominator == 0.0f) {
        // Parallel: a zero numerator means the lines are the same line.
        return s == 0.0f || t == 0.0f;
    }
    s /= denominator;
    t /= denominator;
    return true;
}

}  // namespace engine2d
