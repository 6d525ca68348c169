#pragma once

#include "game/foundation/FrameUV.h"

#include <string>
#include <vector>

namespace Brivel {

// One picture of an image set: its frames, laid side by side on one sprite sheet.
struct ImageEntry {
    std::vector<FrameUV> frames;  // never empty for an entry of the frame table
    std::string textureFile;      // resource path of the sheet
    int sheetWidth = 0;           // pixels
    int sheetHeight = 0;          // pixels
};

}  // namespace Brivel
