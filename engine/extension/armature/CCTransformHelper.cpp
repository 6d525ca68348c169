/*
 * Converts between a record's node values and an affine matrix. In that matrix skewY turns the x
 * axis, skewX turns the y axis, and the scales stretch them. transformFromParent builds both
 * matrices, inverts the parent's, concatenates the two and reads the node values back, so a child
 * given in the parent's outer space comes out relative to the parent.
 */
#include "engine/extension/armature/CCTransformHelper.h"

#include "engine/extension/armature/CCBaseData.h"

#include <cmath>

namespace engine2d::extension {

void CCTransformHelper::transformFromParent(CCBaseData& node, const CCBaseData& parentNode) {
    CCAffineTransform matrix;
    CCAffineTransform parent;
    nodeToMatrix(node, matrix);
    nodeToMatrix(parentNode, parent);

    // A zero determinant, or one so small that its reciprocal overflows, means the parent cannot
    // be inverted, and the node is then left unchanged.
    const float determinant = parent.a * parent.d - parent.b * parent.c;
    if (determinant == 0.0f || !std::isfinite(1.0f / determinant)) return;
    const float k = 1.0f / determinant;
    // Inverse of the 2x3 affine: the adjugate of the 2x2 part over the determinant, with
    // translation equal to minus the inverted linear part applied to (tx, ty).
    const CCAffineTransform inverse{parent.d * k,
                                    -parent.b * k,
                                    -parent.c * k,
                                    parent.a * k,
                                    k * (parent.c * parent.ty - parent.d * parent.tx),
                                    k * (parent.b * parent.tx - parent.a * parent.ty)};
    // The node's matrix is applied first and the parent is then undone.
    matrixToNode(CCAffineTransformConcat(matrix, inverse), node);
}

void CCTransformHelper::nodeToMatrix(const CCBaseData& node, CCAffineTransform& matrix) {
    const double skewX = node.skewX;
    const double skewY = node.skewY;
    // Example: scaleX 2 with skewY 0 gives a = 2 and b = 0.
    matrix.a = static_cast<float>(node.scaleX * std::cos(skewY));
    matrix.b = static_cast<float>(node.scaleX * std::sin(skewY));
    matrix.c = static_cast<float>(node.scaleY * std::sin(skewX));
    matrix.d = static_cast<float>(node.scaleY * std::cos(skewX));
    matrix.tx = node.x;
    matrix.ty = node.y;
}

void CCTransformHelper::matrixToNode(const CCAffineTransform& matrix, CCBaseData& node) {
    const CCPoint origin(matrix.tx, matrix.ty);
    const CCPoint up = CCPointApplyAffineTransform(CCPoint(0.0f, 1.0f), matrix) - origin;
    const CCPoint right = CCPointApplyAffineTransform(CCPoint(1.0f, 0.0f), matrix) - origin;

    // Inverts nodeToMatrix's (c, d) = scaleY(sin skewX, cos skewX), which points at angle pi/2 -
    // skewX, so a skewX of 0.3 reads back as 0.3.
    node.skewX = -(std::atan2(up.y, up.x) - 1.5707964f);
    node.skewY = std::atan2(right.y, right.x);
    // Scales come back as vector lengths, so they are never negative; a flipped axis appears in
    // the skews instead.
    node.scaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    node.scaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

// Scales are summed rather than multiplied: 1 plus 0.5 gives 1.5.
void CCTransformHelper::nodeConcat(CCBaseData& node, const CCBaseData& other) {
    node.x += other.x;
    node.y += other.y;
    node.skewX += other.skewX;
    node.skewY += other.skewY;
    node.scaleX += other.scaleX;
    node.scaleY += other.scaleY;
}

}  // namespace engine2d::extension
