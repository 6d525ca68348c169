#pragma once

namespace Brivel {

// Grid metrics of the playfield, set by the device profiles.
struct LayoutMetrics {
    int cellSize = 0;               // edge of one grid cell, points
    int maxObjectCells = 0;         // largest edge of a placed object, cells
    int minObjectCells = 0;         // smallest edge of a placed object, cells
    float objectSizeDivisor = 0.0f;  // cells of an edge = longer picture side / (cellSize x this)
};

}  // namespace Brivel
