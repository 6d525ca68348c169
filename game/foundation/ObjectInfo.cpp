/*
 * Builds one catalogue record from a text line. parseLine splits the name into pack and image,
 * collects the two tag sets and the flag bits. computeNaturalSize then looks the picture up in the
 * shared frame table to get its point size and a single size class in cells. fitToCells and
 * fitSize later scale that natural shape into a cell box or a point box while keeping its aspect.
 */
#include "game/foundation/ObjectInfo.h"

#include "engine/base/NumberConversion.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/FrameTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brivel {
namespace {

// The number of a pack name read as "P%d" would read it, clamped far beyond any real pack.
bool readPackNumber(const std::string& packName, int& pack) {
    // As with %d, strtol skips leading blanks and takes a sign. Clamping to a million keeps the
    // int cast defined for huge numbers. "P" alone or "Px" reads no digits and fails.
    if (packName.empty() || packName[0] != 'P') return false;
    const char* digits = packName.c_str() + 1;
    char* end = nullptr;
    const long number = std::strtol(digits, &end, 10);
    if (end == digits) return false;
    pack = static_cast<int>(std::min(std::max(number, -1000000L), 1000000L));
    return true;
}

}  // namespace

ObjectInfo::ObjectInfo(const std::string& line, int objectKind) : kind(objectKind) {
    wellFormed_ = parseLine(line);
    computeNaturalSize();
}

bool ObjectInfo::parseLine(const std::string& line) {
    firstTags.clear();
    secondTags.clear();
    neverMirrored = false;
    neverTurned = false;

    const std::size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank);
    const std::size_t underscore = name.find('_');
    packName = name.substr(0, underscore);
    imageName = underscore != std::string::npos ? name.substr(underscore + 1) : std::string();
    int pack = 0;
    const bool numbered = readPackNumber(packName, pack);
    // "P3" gives pack index 2; a name without a readable number gets -1, which the library's pack
    // range check rejects.
    packIndex = numbered ? pack - 1 : -1;

    int flags = 0;
    if (blank != std::string::npos) {
        const std::string rest = line.substr(blank + 1);
        // Trace of "P3_cup cup kitchen | red 1": the last word, 1, becomes the flags. "cup kitchen
        // | red" splits into first tags cup and kitchen and second tag red. With only one word
        // after the name, that word is the flags and there are no tags.
        const std::size_t last = rest.rfind(' ');
        if (last == std::string::npos) {
            flags = std::atoi(rest.c_str());
        } else {
            flags = std::atoi(rest.c_str() + last + 1);
            const std::string tags = rest.substr(0, last);
            bool second = false;
            for (std::size_t start = 0; !tags.empty() && start <= tags.size();) {
                std::size_t end = tags.find(' ', start);
                if (end == std::string::npos) end = tags.size();
                // Two blanks in a row yield an empty tag, which is inserted like any other.
                const std::string tag = tags.substr(start, end - start);
                if (tag == "|") {
                    second = true;  // a further "|" is dropped
                } else {
                    (second ? secondTags : firstTags).insert(tag);
                }
                start = end + 1;
            }
        }
    }
    neverMirrored = (flags & 1) != 0;
    neverTurned = (flags & 2) != 0;
    return numbered && !imageName.empty();
}

void ObjectInfo::computeNaturalSize() {
    naturalWidth = 0.0f;
    naturalHeight = 0.0f;
    const FrameTable* table = FrameTable::sharedFrameTable();
    const ImageEntry* entry =
        table != nullptr ? table->findImage(packName + "_1", imageName) : nullptr;
    hasPicture_ = entry != nullptr && !entry->frames.empty();
    if (hasPicture_) {
        // Pack 1 lies on 256-pixel sheets, the others on 1024-pixel ones.
        const float sheetSide = packIndex == 0 ? 256.0f : 1024.0f;
        const FrameUV& frame = entry->frames.front();
        // Frame coordinates are fractions of the sheet, so a frame 0.25 wide on a 256 sheet gives
        // 64 points.
        naturalWidth = (frame.right() - frame.left()) * sheetSide;
        naturalHeight = (frame.top() - frame.bottom()) * sheetSide;
    }

    const LayoutMetrics& metrics = gLayoutMetrics;
    const float cell = static_cast<float>(metrics.cellSize) * metrics.objectSizeDivisor;
    int sizeClass = metrics.minObjectCells;
    if (cell > 0.0f) {
        const float q = static_cast<float>(engine2d::ccTruncateToInt(std::max(naturalWidth, naturalHeight))) / cell;
        const float whole = std::floor(q);
        // Rounds the cell count with halves going down. A 100-point side over a 40-point cell
        // gives 2.5 and class 2; a 101-point side gives about 2.53 and class 3. Without a positive
        // cell size the minimum class is used.
        sizeClass = engine2d::ccTruncateToInt(whole) + (q - whole > 0.5f ? 1 : 0);
    }
    sizeClass = std::min(std::max(sizeClass, metrics.minObjectCells), metrics.maxObjectCells);
    smallestSizeClass = sizeClass;
    largestSizeClass = sizeClass;
}

void ObjectInfo::fitToCells(int sizeClass, int& width, int& height) const {
    const float longer = std::max(naturalWidth, naturalHeight);
    if (!(longer > 0.0f)) {  // no picture: a square
        width = sizeClass;
        height = sizeClass;
        return;
    }
    const float n = static_cast<float>(sizeClass);
    if (naturalWidth >= naturalHeight) {
        width = sizeClass;
        // Example: 100 by 50 points at class 3 gives 3 by ceil(1.5) = 2 cells.
        height = engine2d::ccTruncateToInt(std::ceil(n * naturalHeight / naturalWidth));
    } else {
        height = sizeClass;
        width = engine2d::ccTruncateToInt(std::ceil(n * naturalWidth / naturalHeight));
    }
}

engine2d::CCSize ObjectInfo::fitSize(const engine2d::CCSize& box) const {
    const float m = std::max(box.width, box.height);
    // A 40 by 30 box and a 100 by 50 picture give 40 by 20; without a picture the result is a
    // 40-point square.
    if (!(std::max(naturalWidth, naturalHeight) > 0.0f)) return engine2d::CCSize(m, m);
    if (naturalWidth >= naturalHeight) {
        return engine2d::CCSize(m, naturalHeight * m / naturalWidth);
    }
    return engine2d::CCSize(naturalWidth * m / naturalHeight, m);
}

}  // namespace Brivel
