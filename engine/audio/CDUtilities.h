#pragma once

#include <string>

namespace audio2d {

class CDUtilities {
public:
    // An absolute path unchanged; otherwise the file of that relative name in the resource
    // directory when it exists, else the path as given.
    static std::string fullPathFromRelativePath(const std::string& relPath);
};

}  // namespace audio2d
