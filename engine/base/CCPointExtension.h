#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d {

float ccpLength(const CCPoint& v);
float ccpDistance(const CCPoint& a, const CCPoint& b);
// The unit vector along v; (1, 0) for the zero vector.
CCPoint ccpNormalize(const CCPoint& v);
// Radians, from atan2f(y, x).
float ccpToAngle(const CCPoint& v);
// a at alpha 0, b at alpha 1.
CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha);

// The value limited to the range between the two bounds, whichever order they come in.
float clampf(float value, float bound1, float bound2);
// clampf per component, with the bounds' x values for x and their y values for y.
CCPoint ccpClamp(const CCPoint& p, const CCPoint& bound1, const CCPoint& bound2);

// Counter-clockwise about the pivot by the angle in radians.
CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);

// Intersection of the lines AB and GH: the point is A + s*(B - A) = G + t*(H - G).
// False, with s and t untouched, when A == B or G == H. For parallel lines s and t are left
// undivided and the result is true only when the lines coincide.
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& G, const CCPoint& H, float& s,
                      float& t);

}  // namespace engine2d
