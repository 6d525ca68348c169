#pragma once

#include <vector>

namespace Brivel::content {

struct PackedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Places rectangles on the smallest power-of-two sheet (up to maxSide square) that holds them
// all, in shelves of falling height, padding pixels apart. False when none holds them.
bool packRectangles(std::vector<PackedRect>& rects, int padding, int maxSide, int& sheetWidth,
                    int& sheetHeight);

// Places rectangles on a sheet of a fixed width, growing downwards; false past maxHeight.
bool packIntoWidth(std::vector<PackedRect>& rects, int padding, int width, int maxHeight, int& usedHeight);

}  // namespace Brivel::content
