/*
 * Builds, applies, combines and inverts 2D affine transforms stored as the six coefficients of a
 * 2x3 matrix. Applying a transform to a point is the base operation; a rectangle is transformed by
 * mapping its four corners and taking their bounds. Translate and rotate put the new step before
 * the existing transform, whereas Concat applies t1 first and then t2.
 */
#include "engine/base/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine2d {

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return CCAffineTransform{a, b, c, d, tx, ty};
}

CCAffineTransform CCAffineTransformMakeIdentity() {
    return CCAffineTransformIdentity;
}

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t) {
    // Products and sums in double, narrowed once at the end.
    const double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    const double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return CCPoint(static_cast<float>(x), static_cast<float>(y));
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t) {
    const float left = rect.getMinX();
    const float right = rect.getMaxX();
    const float bottom = rect.getMinY();
    const float top = rect.getMaxY();

    const CCPoint corners[] = {
        CCPointApplyAffineTransform(CCPoint(left, bottom), t),
        CCPointApplyAffineTransform(CCPoint(right, bottom), t),
        CCPointApplyAffineTransform(CCPoint(left, top), t),
        CCPointApplyAffineTransform(CCPoint(right, top), t),
    };

    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const CCPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // Taking the min and max over all the corners covers rotations and flips. A 90-degree rotation
    // of (0, 0, 2, 1) gives corners with x from -1 to 0 and y from 0 to 2, so the result is (-1,
    // 0, 1, 2).
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float x, float y) {
    // The translation is offset by the linear part applied to (x, y): with a scale of 2 and tx 5,
    // translating by 3 gives tx 11.
    return CCAffineTransform{t.a, t.b, t.c, t.d, t.tx + t.a * x + t.c * y, t.ty + t.b * x + t.d * y};
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle) {
    const float sn = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float cs = static_cast<float>(std::cos(static_cast<double>(angle)));
    // The rotation is multiplied in on the right of the linear part. tx and ty stay the same
    // because the rotation turns about the local origin before t's own translation.
    return CCAffineTransform{t.a * cs + t.c * sn, t.b * cs + t.d * sn, t.c * cs - t.a * sn,
                             t.d * cs - t.b * sn, t.tx,                t.ty};
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    // t1's translation passes through t2's linear part: t1 moving by (1, 0) followed by t2 scaling
    // by 2 gives tx 2.
    return CCAffineTransform{t1.a * t2.a + t1.b * t2.c,
                             t1.a * t2.b + t1.b * t2.d,
                             t1.c * t2.a + t1.d * t2.c,
                             t1.c * t2.b + t1.d * t2.d,
                             t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                             t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    // k is the reciprocal of the determinant. For a uniform scale of 2 with tx 4, k is 0.25, which
    // gives a = 0.5 and tx = -2.
    const float k = 1.0f / (t.a * t.d - t.b * t.c);
    return CCAffineTransform{t.d * k,  -t.b * k, -t.c * k, t.a * k, k * (t.c * t.ty - t.d * t.tx),
                             k * (t.b * t.tx - t.a * t.ty)};
}

}  // namespace engine2d
