/*
 * Packs rectangles onto a sheet in shelves. packIntoWidth lays them out row by row for one fixed
 * width and height limit. packRectangles feeds it power-of-two sheet sizes, smallest area first,
 * until one fits. Placements are written straight into the caller's rects, so a failed try leaves
 * some of them moved; a successful try rewrites every x and y.
 */
#include "tools/content/SheetPacker.h"

#include <algorithm>
#include <numeric>

namespace Brivel::content {

bool packIntoWidth(std::vector<PackedRect>& rects, int padding, int width, int maxHeight, int& usedHeight) {
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so the first rect on each shelf sets that shelf's height. stable_sort keeps
    // the input order among equal heights, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rects[a].height > rects[b].height;
    });
    int x = padding, y = padding, shelf = 0;
    for (std::size_t index : order) {
        PackedRect& rect = rects[index];
        if (rect.width + 2 * padding > width) return false;
        // With width 64, padding 2 and three 30-wide rects of heights 20, 15 and 10, they land at
        // (2,2), then (2,24) because 34+30+2 > 64, then (2,41), and usedHeight is 41+10+2 = 53.
        if (x + rect.width + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        rect.x = x;
        rect.y = y;
        x += rect.width + padding;
        shelf = std::max(shelf, rect.height);
        // Checked after the position is written, so a rect that crosses maxHeight still has its
        // new x and y when false is returned.
        if (y + rect.height + padding > maxHeight) return false;
    }
    usedHeight = y + shelf + padding;
    return true;
}

bool packRectangles(std::vector<PackedRect>& rects, int padding, int maxSide, int& sheetWidth,
                    int& sheetHeight) {
    // Candidate sheets by area, wider first on a tie.
    std::vector<std::pair<int, int>> sizes;
    // Sides double from 64 up to maxSide, so a maxSide below 64 yields no candidates and the call
    // returns false.
    for (int w = 64; w <= maxSide; w *= 2) {
        for (int h = 64; h <= maxSide; h *= 2) sizes.emplace_back(w, h);
    }
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long areaA = static_cast<long>(a.first) * a.second, areaB = static_cast<long>(b.first) * b.second;
        return areaA != areaB ? areaA < areaB : a.first > b.first;
    });
    for (const auto& [w, h] : sizes) {
        // Shapes longer than 2:1 are skipped. With maxSide 256, the area-16384 candidates come as
        // 256x64, 128x128 and 64x256, and only 128x128 is tried.
        if (w > 2 * h || h > 2 * w) continue;
        int used = 0;
        if (packIntoWidth(rects, padding, w, h, used)) {
            sheetWidth = w;
            sheetHeight = h;
            return true;
        }
    }
    return false;
}

}  // namespace Brivel::content
