/*
 * Turns the "resources" and "data-dir" settings into absolute, normalized directory paths, creates
 * the data directory whenever a lookup finds it missing, and joins checked file names onto it.
 * dataDirectory keeps its bookkeeping in sets that live for the whole process, behind one mutex,
 * so each creation warning comes out at most once per case.
 */
#include "engine/platform/sdl/PlatformPaths.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformSettings.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

namespace engine2d::platform {
namespace {

namespace fs = std::filesystem;

std::string absoluteDirectory(const std::string& setting) {
    std::error_code error;
    fs::path path = fs::absolute(setting, error);
    if (error) path = setting;
    // Normalizing and then trimming gives one spelling per directory: "/a/b/../c/" becomes "/a/c/"
    // and then "/a/c", while "/" keeps its single slash.
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::string resourceDirectory() {
    return absoluteDirectory(PlatformSettings::shared().getString("resources"));
}

std::string dataDirectory() {
    const std::string directory = absoluteDirectory(PlatformSettings::shared().getString("data-dir"));
    // Never destroyed: the game's shutdown may still ask for the directory.
    static auto* mutex = new std::mutex();
    static auto* present = new std::set<std::string>();   // seen in place during this run
    static auto* reported = new std::set<std::string>();  // each failing directory once
    std::error_code error;
    const bool there = fs::is_directory(directory, error);
    std::lock_guard lock(*mutex);
    if (!there) {
        fs::create_directories(directory, error);
        // insert(...).second is true only the first time, so a directory that keeps failing is
        // logged once per run.
        if (error && reported->insert(directory).second) {
            ccLog(LogLevel::Warning, "paths", "cannot create '%s': %s", directory.c_str(),
                  error.message().c_str());
        } else if (!error && present->count(directory) != 0) {
            ccLog(LogLevel::Warning, "paths",
                  "the data directory '%s' was removed while the program ran; made again, "
                  "without what it held",
                  directory.c_str());
        }
    }
    // Only a directory that exists after this call is remembered, which is what lets the branch
    // above tell a removal from a first creation.
    if (!error) present->insert(directory);
    return directory;
}

bool isSafeFileName(std::string_view name) {
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::optional<std::string> dataFilePath(std::string_view name) {
    if (!isSafeFileName(name)) return std::nullopt;
    return dataDirectory() + "/" + std::string(name);
}

}  // namespace engine2d::platform
