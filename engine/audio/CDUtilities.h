#pragma once

#include <optional>
#include <string>
#include <vector>

namespace audio2d {

class CDUtilities {
public:
    // An absolute path unchanged; otherwise the file of that relative name in the resource
    // directory when it exists, else the path as given.
    static std::string fullPathFromRelativePath(const std::string& relPath);
    // A sound file's bytes through the engine's file source: the loose file at an absolute
    // path, else the archive entry of that name. Nothing when it cannot be read (the file
    // source says why).
    static std::optional<std::vector<unsigned char>> readFile(const std::string& path);
};

}  // namespace audio2d
