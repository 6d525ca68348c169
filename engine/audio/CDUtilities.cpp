#include "engine/audio/CDUtilities.h"

#include "engine/platform/sdl/PlatformPaths.h"

#include <filesystem>
#include <system_error>

namespace audio2d {

std::string CDUtilities::fullPathFromRelativePath(const std::string& relPath) {
    if (relPath.empty() || relPath.front() == '/') return relPath;
    const std::filesystem::path relative(relPath);
    if (!relative.has_filename()) return relPath;
    // The resource directory stands in for the application bundle.
    const std::filesystem::path candidate = std::filesystem::path(engine2d::platform::resourceDirectory()) /
                                            relative.parent_path() / relative.filename();
    std::error_code error;
    return std::filesystem::exists(candidate, error) ? candidate.string() : relPath;
}

}  // namespace audio2d
