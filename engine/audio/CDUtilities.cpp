/*
 * Resolves relative sound paths against the platform resource directory and loads sound bytes
 * through the engine's file source. Neither function throws on a missing file: resolution returns
 * the path it was given, and reading returns nothing.
 */
#include "engine/audio/CDUtilities.h"

#include "engine/base/FileSource.h"
#include "engine/platform/sdl/PlatformPaths.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace audio2d {

std::string CDUtilities::fullPathFromRelativePath(const std::string& relPath) {
    if (relPath.empty() || relPath.front() == '/') return relPath;
    const std::filesystem::path relative(relPath);
    // A path ending in a separator, such as "music/", names no file and is returned as given.
    if (!relative.has_filename()) return relPath;
    // The resource directory stands in for the application bundle.
    const std::filesystem::path candidate = std::filesystem::path(engine2d::platform::resourceDirectory()) /
                                            relative.parent_path() / relative.filename();
    // The error_code overload turns a permission or I/O error into a missing file instead of an
    // exception.
    std::error_code error;
    return std::filesystem::exists(candidate, error) ? candidate.string() : relPath;
}

std::optional<std::vector<unsigned char>> CDUtilities::readFile(const std::string& path) {
    engine2d::FileSource* files = engine2d::FileSource::shared();
    unsigned long size = 0;
    const std::unique_ptr<unsigned char[]> bytes(
        !path.empty() && path.front() == '/' ? files->getLooseFileData(path, &size)
                                             : files->getFileData(path.c_str(), "rb", &size));
    if (!bytes) return std::nullopt;
    // Copies exactly size bytes, so the caller gets the file's length, not the buffer's.
    return std::vector<unsigned char>(bytes.get(), bytes.get() + size);
}

}  // namespace audio2d
