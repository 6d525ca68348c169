#pragma once

// Checks an affine transform element by element against the one expected.

#include "engine/base/CCAffineTransform.h"

#include <gtest/gtest.h>

namespace testsupport {

inline void expectTransformNear(const engine2d::CCAffineTransform& actual,
                                const engine2d::CCAffineTransform& expected, float tolerance) {
    EXPECT_NEAR(actual.a, expected.a, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.c, expected.c, tolerance);
    EXPECT_NEAR(actual.d, expected.d, tolerance);
    EXPECT_NEAR(actual.tx, expected.tx, tolerance);
    EXPECT_NEAR(actual.ty, expected.ty, tolerance);
}

}  // namespace testsupport
