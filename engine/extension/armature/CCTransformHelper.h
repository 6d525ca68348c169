#pragma once

#include "engine/base/CCAffineTransform.h"

namespace engine2d::extension {

class CCBaseData;

// Conversions between a record's node values and a 2x3 affine transform. Stateless, so any
// thread may use them (the background loader converts key frames with them).
class CCTransformHelper {
public:
    // Re-expresses the node, given in the space the parent lives in, in the parent's own space.
    // A parent that cannot be inverted (a scale of 0) leaves the node as it is.
    static void transformFromParent(CCBaseData& node, const CCBaseData& parentNode);
    static void nodeToMatrix(const CCBaseData& node, CCAffineTransform& matrix);
    // Sets position, skews and scales from the transform; the other values are left alone.
    static void matrixToNode(const CCAffineTransform& matrix, CCBaseData& node);
    // Adds the other record's position, skews and scales to the node's.
    static void nodeConcat(CCBaseData& node, const CCBaseData& other);
};

}  // namespace engine2d::extension
