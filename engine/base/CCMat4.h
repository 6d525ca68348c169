#pragma once

#include "engine/base/CCAffineTransform.h"

#include <array>

namespace engine2d {

// Column-major: element (row r, column c) is at index c * 4 + r, so the translation is at
// 12, 13 and 14. Points are column vectors (p' = M p).
struct CCMat4 {
    std::array<float, 16> mat;
};

struct CCVec3 {
    float x;
    float y;
    float z;
};

struct CCVec4 {
    float x;
    float y;
    float z;
    float w;
};

// Every operation writes into out and returns it; the ones that can fail return null and leave
// out unchanged.

CCMat4* ccMat4Identity(CCMat4* out);
CCMat4* ccMat4Assign(CCMat4* out, const CCMat4* in);
// out = a x b; out may be a or b.
CCMat4* ccMat4Multiply(CCMat4* out, const CCMat4* a, const CCMat4* b);
// out = a x b, one column at a time; out must be neither a nor b.
CCMat4* ccMat4MultiplyFast(CCMat4* out, const CCMat4* a, const CCMat4* b);
CCMat4* ccMat4Translation(CCMat4* out, float x, float y, float z);
// Null for a singular matrix.
CCMat4* ccMat4Inverse(CCMat4* out, const CCMat4* in);
// fovY in degrees. Null when far == near, the half angle's sine is 0 or aspect is 0.
CCMat4* ccMat4PerspectiveProjection(CCMat4* out, float fovY, float aspect, float zNear, float zFar);
CCMat4* ccMat4OrthographicProjection(CCMat4* out, float left, float right, float bottom, float top,
                                     float zNear, float zFar);
CCMat4* ccMat4LookAt(CCMat4* out, const CCVec3* eye, const CCVec3* centre, const CCVec3* up);
// The 2-D transform in the x-y plane, z passed through.
CCMat4* ccMat4FromAffineTransform(const CCAffineTransform& affine, CCMat4* out);

// Uses the factor 0.017453, not pi / 180.
float ccDegreesToRadians(float degrees);
float ccSquare(float x);

CCVec3* ccVec3Fill(CCVec3* out, float x, float y, float z);
CCVec3* ccVec3Assign(CCVec3* out, const CCVec3* in);
CCVec3* ccVec3Subtract(CCVec3* out, const CCVec3* a, const CCVec3* b);
CCVec3* ccVec3Cross(CCVec3* out, const CCVec3* a, const CCVec3* b);
float ccVec3Length(const CCVec3* v);
// No guard for the zero vector.
CCVec3* ccVec3Normalize(CCVec3* out, const CCVec3* v);
// (v, 1) through the matrix, divided by the resulting w.
CCVec3* ccVec3Transform(CCVec3* out, const CCVec3* v, const CCMat4* matrix);

CCVec4* ccVec4Fill(CCVec4* out, float x, float y, float z, float w);
CCVec4* ccVec4Transform(CCVec4* out, const CCMat4* matrix, const CCVec4* v);

}  // namespace engine2d
