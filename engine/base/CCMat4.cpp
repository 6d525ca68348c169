/*
 * Column-major 4x4 matrices and 3- and 4-vector helpers in the manner of the GL transform calls.
 * Element (row, column) lives at mat[column*4+row], so the translation sits in mat[12..14]. Each
 * function writes its result through out and returns out. It returns null instead, leaving out
 * unwritten, when the input cannot give a result. ccMat4LookAt is built from the others: it
 * normalises vectors, fills a rotation and multiplies it by a translation.
 */
#include "engine/base/CCMat4.h"

#include <cmath>
#include <utility>

namespace engine2d {

namespace {

constexpr int kSize = 4;

// Column-major access: row 1, column 3 is mat[13].
float& element(CCMat4& m, int row, int column) {
    return m.mat[column * kSize + row];
}

void swapRows(CCMat4& m, int first, int second) {
    for (int column = 0; column < kSize; ++column) {
        std::swap(element(m, first, column), element(m, second, column));
    }
}

void swapColumns(CCMat4& m, int first, int second) {
    for (int row = 0; row < kSize; ++row) {
        std::swap(element(m, row, first), element(m, row, second));
    }
}

}  // namespace

CCMat4* ccMat4Identity(CCMat4* out) {
    *out = CCMat4{};
    // The diagonal of a column-major 4x4 is at indices 0, 5, 10 and 15.
    out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1.0f;
    return out;
}

CCMat4* ccMat4Assign(CCMat4* out, const CCMat4* in) {
    *out = *in;
    return out;
}

CCMat4* ccMat4Multiply(CCMat4* out, const CCMat4* a, const CCMat4* b) {
    // Computing into a local first lets out be the same matrix as a or b.
    CCMat4 product;
    ccMat4MultiplyFast(&product, a, b);
    *out = product;
    return out;
}

// Computes out = a * b. out must not be a, because a's columns are read again for each later
// column after earlier ones are written. out may be b, because each column of b is read in full
// before that column is written.
CCMat4* ccMat4MultiplyFast(CCMat4* out, const CCMat4* a, const CCMat4* b) {
    // Each result column is a linear combination of a's columns: four-wide multiply-adds.
    const float* left = a->mat.data();
    for (int column = 0; column < kSize; ++column) {
        const float* weights = &b->mat[column * kSize];
        float result[kSize];
        for (int row = 0; row < kSize; ++row) {
            // Each result column starts as a's first column scaled by weight 0, then gains the
            // other three columns.
            result[row] = left[row] * weights[0];
        }
        for (int k = 1; k < kSize; ++k) {
            for (int row = 0; row < kSize; ++row) {
                result[row] += left[k * kSize + row] * weights[k];
            }
        }
        for (int row = 0; row < kSize; ++row) {
            out->mat[column * kSize + row] = result[row];
        }
    }
    return out;
}

CCMat4* ccMat4Translation(CCMat4* out, float x, float y, float z) {
    ccMat4Identity(out);
    out->mat[12] = x;
    out->mat[13] = y;
    out->mat[14] = z;
    return out;
}

CCMat4* ccMat4Inverse(CCMat4* out, const CCMat4* in) {
    // Gauss-Jordan elimination in place with full pivoting. A pivot on (row, column) is first
    // swapped onto the diagonal by rows; the implied column swaps are undone at the end.
    CCMat4 m = *in;
    bool used[kSize] = {};
    int pivotRows[kSize];
    int pivotColumns[kSize];

    for (int stage = 0; stage < kSize; ++stage) {
        // Starting below any magnitude lets the first unused entry win even when it is zero.
        float largest = -1.0f;
        int pivotRow = 0;
        int pivotColumn = 0;
        for (int row = 0; row < kSize; ++row) {
            if (used[row]) continue;
            for (int column = 0; column < kSize; ++column) {
                // used marks each stage's pivot column, which after the row swap is also the
                // diagonal row holding the pivot, so one array filters both rows and columns.
                if (used[column]) continue;
                const float magnitude = std::fabs(element(m, row, column));
                if (magnitude > largest) {
                    largest = magnitude;
                    pivotRow = row;
                    pivotColumn = column;
                }
            }
        }
        used[pivotColumn] = true;
        // Moves the pivot from (pivotRow, pivotColumn) onto the diagonal at (pivotColumn,
        // pivotColumn).
        if (pivotRow != pivotColumn) swapRows(m, pivotRow, pivotColumn);
        pivotRows[stage] = pivotRow;
        pivotColumns[stage] = pivotColumn;

        const float pivot = element(m, pivotColumn, pivotColumn);
        // A zero pivot means the matrix is singular; null is returned and out is left as it was.
        if (pivot == 0.0f) return nullptr;
        const float inverse = 1.0f / pivot;
        // Setting the pivot to 1 before scaling the row leaves 1/pivot in that slot, which is the
        // inverse's entry. This is how the inverse is built in the same storage.
        element(m, pivotColumn, pivotColumn) = 1.0f;
        for (int column = 0; column < kSize; ++column) {
            element(m, pivotColumn, column) *= inverse;
        }
        for (int row = 0; row < kSize; ++row) {
            if (row == pivotColumn) continue;
            const float factor = element(m, row, pivotColumn);
            // Zeroing the pivot column before the subtraction likewise leaves -factor/pivot there,
            // the inverse's entry for that row.
            element(m, row, pivotColumn) = 0.0f;
            for (int column = 0; column < kSize; ++column) {
                element(m, row, column) -= element(m, pivotColumn, column) * factor;
            }
        }
    }

    // Each row swap made during elimination corresponds to a column swap on the inverse, undone in
    // reverse stage order.
    for (int stage = kSize - 1; stage >= 0; --stage) {
        if (pivotRows[stage] != pivotColumns[stage]) swapColumns(m, pivotRows[stage], pivotColumns[stage]);
    }
    *out = m;
    return out;
}

CCMat4* ccMat4PerspectiveProjection(CCMat4* out, float fovY, float aspect, float zNear, float zFar) {
    // Half the vertical field of view: fovY 90 gives 45 degrees, about 0.785 radians, and so a
    // cotangent of 1.
    const float radians = ccDegreesToRadians(fovY / 2.0f);
    const float deltaZ = zFar - zNear;
    const float sine = static_cast<float>(std::sin(static_cast<double>(radians)));
    // Equal near and far, a zero angle or a zero aspect would divide by zero, so null is returned
    // and out is untouched.
    if (deltaZ == 0.0f || sine == 0.0f || aspect == 0.0f) return nullptr;

    const float cotangent = static_cast<float>(std::cos(static_cast<double>(radians)) / sine);
    *out = CCMat4{};
    // With aspect 1.5 and fovY 90, mat[0] is 1/1.5, about 0.667, and mat[5] is 1.
    out->mat[0] = cotangent / aspect;
    out->mat[5] = cotangent;
    out->mat[10] = -(zFar + zNear) / deltaZ;
    // Copies -z into w, so the divide by w in ccVec3Transform produces the perspective.
    out->mat[11] = -1.0f;
    out->mat[14] = -2.0f * zNear * zFar / deltaZ;
    return out;
}

CCMat4* ccMat4OrthographicProjection(CCMat4* out, float left, float right, float bottom, float top,
                                     float zNear, float zFar) {
    *out = CCMat4{};
    // Maps left..right onto -1..1: with left 0 and right 480, mat[0] is 2/480 and mat[12] is -1.
    out->mat[0] = 2.0f / (right - left);
    out->mat[5] = 2.0f / (top - bottom);
    out->mat[10] = -2.0f / (zFar - zNear);
    out->mat[12] = -(right + left) / (right - left);
    out->mat[13] = -(top + bottom) / (top - bottom);
    out->mat[14] = -(zFar + zNear) / (zFar - zNear);
    out->mat[15] = 1.0f;
    return out;
}

CCMat4* ccMat4LookAt(CCMat4* out, const CCVec3* eye, const CCVec3* centre, const CCVec3* up) {
    CCVec3 forward;
    ccVec3Subtract(&forward, centre, eye);
    ccVec3Normalize(&forward, &forward);

    CCVec3 upDirection;
    ccVec3Normalize(&upDirection, up);

    CCVec3 side;
    // forward x up gives the camera's side vector; normalising it allows an up vector that is not
    // perpendicular to forward.
    ccVec3Cross(&side, &forward, &upDirection);
    ccVec3Normalize(&side, &side);

    CCVec3 trueUp;
    // The recomputed up is exactly perpendicular, and because side and forward are perpendicular
    // unit vectors it needs no normalising.
    ccVec3Cross(&trueUp, &side, &forward);

    CCMat4 view = CCMat4{};
    // The basis vectors are written as rows (mat[0], mat[4], mat[8] is row 0). That is the
    // transpose, and so the inverse, of the camera's orientation, with the camera looking down -z.
    view.mat[0] = side.x;
    view.mat[4] = side.y;
    view.mat[8] = side.z;
    view.mat[1] = trueUp.x;
    view.mat[5] = trueUp.y;
    view.mat[9] = trueUp.z;
    view.mat[2] = -forward.x;
    view.mat[6] = -forward.y;
    view.mat[10] = -forward.z;
    view.mat[15] = 1.0f;

    CCMat4 translation;
    ccMat4Translation(&translation, -eye->x, -eye->y, -eye->z);
    // view * translation: points are first moved so that the eye is at the origin, then rotated.
    return ccMat4Multiply(out, &view, &translation);
}

CCMat4* ccMat4FromAffineTransform(const CCAffineTransform& affine, CCMat4* out) {
    *out = CCMat4{};
    // The affine's a and b fill the first column and c and d the second, with tx and ty in the
    // translation slots; z passes through unchanged.
    out->mat[0] = affine.a;
    out->mat[1] = affine.b;
    out->mat[4] = affine.c;
    out->mat[5] = affine.d;
    out->mat[10] = 1.0f;
    out->mat[12] = affine.tx;
    out->mat[13] = affine.ty;
    out->mat[15] = 1.0f;
    return out;
}

float ccDegreesToRadians(float degrees) {
    // 0.017453 approximates pi/180: 180 degrees gives about 3.14154.
    return degrees * 0.017453f;
}

float ccSquare(float x) {
    return x * x;
}

CCVec3* ccVec3Fill(CCVec3* out, float x, float y, float z) {
    *out = CCVec3{x, y, z};
    return out;
}

CCVec3* ccVec3Assign(CCVec3* out, const CCVec3* in) {
    *out = *in;
    return out;
}

CCVec3* ccVec3Subtract(CCVec3* out, const CCVec3* a, const CCVec3* b) {
    *out = CCVec3{a->x - b->x, a->y - b->y, a->z - b->z};
    return out;
}

CCVec3* ccVec3Cross(CCVec3* out, const CCVec3* a, const CCVec3* b) {
    *out = CCVec3{a->y * b->z - b->y * a->z, a->z * b->x - a->x * b->z, a->x * b->y - b->x * a->y};
    return out;
}

float ccVec3Length(const CCVec3* v) {
    return std::sqrt(ccSquare(v->x) + ccSquare(v->y) + ccSquare(v->z));
}

CCVec3* ccVec3Normalize(CCVec3* out, const CCVec3* v) {
    // A zero-length v gives 0/0, that is NaN, in every component.
    const float length = ccVec3Length(v);
    *out = CCVec3{v->x / length, v->y / length, v->z / length};
    return out;
}

CCVec3* ccVec3Transform(CCVec3* out, const CCVec3* v, const CCMat4* matrix) {
    // w = 1 marks a point, so the translation column applies.
    const CCVec4 point{v->x, v->y, v->z, 1.0f};
    CCVec4 transformed;
    ccVec4Transform(&transformed, matrix, &point);
    *out = CCVec3{transformed.x / transformed.w, transformed.y / transformed.w, transformed.z / transformed.w};
    return out;
}

CCVec4* ccVec4Fill(CCVec4* out, float x, float y, float z, float w) {
    *out = CCVec4{x, y, z, w};
    return out;
}

CCVec4* ccVec4Transform(CCVec4* out, const CCMat4* matrix, const CCVec4* v) {
    // Matrix times column vector: component i of the result is row i (mat[i], mat[4+i], mat[8+i],
    // mat[12+i]) dotted with v.
    const auto& m = matrix->mat;
    *out = CCVec4{m[0] * v->x + m[4] * v->y + m[8] * v->z + m[12] * v->w,
                  m[1] * v->x + m[5] * v->y + m[9] * v->z + m[13] * v->w,
                  m[2] * v->x + m[6] * v->y + m[10] * v->z + m[14] * v->w,
                  m[3] * v->x + m[7] * v->y + m[11] * v->z + m[15] * v->w};
    return out;
}

}  // namespace engine2d
