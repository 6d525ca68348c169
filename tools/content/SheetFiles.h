#pragma once

#include <string>
#include <vector>

namespace Brivel::content {

struct SheetFrame {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The XML property list of a sprite sheet (frames by name, no trimming, none rotated).
std::string spriteSheetPlist(const std::vector<SheetFrame>& frames, const std::string& textureFile,
                             int sheetWidth, int sheetHeight);

struct ImageSetImage {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ImageSet {
    std::string name;
    std::string imageFile;
    int width = 0;
    int height = 0;
    std::vector<ImageSetImage> images;
};

// The image-set file: one Imageset element per set, one Image element per picture.
std::string imageSetXml(const std::vector<ImageSet>& sets);

std::string escapeXml(const std::string& text);

}  // namespace Brivel::content
