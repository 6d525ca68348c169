#pragma once

// Shared by the widget drawing tests: the colours they draw in, and a check of one pixel read back
// from the lower-left of the GL test context.

#include "tests/support/GLTestContext.h"
#include "tests/support/PixelColours.h"

#include <gtest/gtest.h>

namespace widgettest {

using namespace pixeltest;

inline ::testing::AssertionResult pixelIs(int x, int y, const Pixel& expected) {
    const Pixel actual = testsupport::GLTestContext::shared().readPixel(x, y);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(actual[0]) << ", "
                                         << int(actual[1]) << ", " << int(actual[2]) << ", " << int(actual[3]) << ")";
}

}  // namespace widgettest
