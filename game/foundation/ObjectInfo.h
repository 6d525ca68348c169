#pragma once

#include "engine/base/CCGeometry.h"

#include <set>
#include <string>

namespace Brivel {

// One object of the catalogue: its picture, pack, tags, kind, placement flags and the cells it
// takes on the playfield grid. The object library owns every record. Main thread only.
class ObjectInfo {
public:
    // Kinds.
    static constexpr int kOrdinary = 0;
    static constexpr int kCoin = 1;
    static constexpr int kObstacle = 2;  // "shit"
    static constexpr int kBomb = 3;
    static constexpr int kBox = 4;       // treasure box
    static constexpr int kTimeBonus = 5;
    static constexpr int kBean = 6;      // lucky bean

    // Parses an object line ("P3_cup cup kitchen | red 1"), then takes the natural size from
    // the picture set "<pack name>_1" of the shared frame table and the size classes from it.
    ObjectInfo(const std::string& line, int kind);

    // Name, pack, tags and flags of an object line: "<pack>_<image> [tags [| tags]] flags".
    // False when the name has no pack number or no image name.
    bool parseLine(const std::string& line);
    // The cell box of a size class: its longer side n cells, the other in proportion, rounded
    // up.
    void fitToCells(int sizeClass, int& width, int& height) const;
    // The object's size inside a box of points: the box's larger side along the object's
    // longer side.
    engine2d::CCSize fitSize(const engine2d::CCSize& box) const;
    bool isWide() const { return naturalHeight <= naturalWidth; }

    bool isWellFormed() const { return wellFormed_; }  // the line named pack and image
    bool hasPicture() const { return hasPicture_; }    // the frame table held the picture

    std::string packName;            // "P2"
    std::string imageName;           // "cup": the picture in the pack's image set
    std::set<std::string> firstTags;   // board targets; in the library's tag index
    std::set<std::string> secondTags;  // match a tap, never chosen as targets
    float naturalWidth = 0.0f;       // points
    float naturalHeight = 0.0f;      // points
    int smallestSizeClass = 0;       // cells along the longer side
    int largestSizeClass = 0;        // equal to the smallest
    int kind = kOrdinary;
    float sizeFactor = 1.0f;
    int position = 0;                // in the library's objects list; saved rounds keep it
    int packIndex = -1;              // pack number - 1
    bool neverMirrored = false;      // flags bit 0
    bool neverTurned = false;        // flags bit 1

private:
    void computeNaturalSize();

    bool wellFormed_ = false;
    bool hasPicture_ = false;
};

}  // namespace Brivel
