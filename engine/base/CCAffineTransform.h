#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d {

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct CCAffineTransform {
    float a;
    float b;
    float c;
    float d;
    float tx;
    float ty;
};

inline constexpr CCAffineTransform CCAffineTransformIdentity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
CCAffineTransform CCAffineTransformMakeIdentity();

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
// The axis-aligned bounding rectangle of the four transformed corners.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);

// Translation by (x, y) in the transform's own frame, applied before t.
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float x, float y);
// Rotation by the angle in radians, applied before t.
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle);
// t1 followed by t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
// A singular transform is outside the contract.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

}  // namespace engine2d
