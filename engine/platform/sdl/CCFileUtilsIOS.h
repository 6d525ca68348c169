#pragma once

#include "engine/platform/sdl/CCFileUtils.h"

namespace engine2d {

// The platform's file utilities: the resource directory stands for the application bundle,
// the data directory for Documents, and property lists are read and written by the
// platform layer's own readers.
class CCFileUtilsIOS : public CCFileUtils {
public:
    CCFileUtilsIOS() = default;

    std::string getWritablePath() override;  // the data directory and "/"
    bool isFileExist(const std::string& path) override;
    bool isAbsolutePath(const std::string& path) override;
    std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                   const std::string& file) override;

    // A path in the data directory (where writeToFile writes) is read from disk, any other
    // through getFileData, so from the archive. Null when the bytes are missing, do not parse,
    // or do not hold a dictionary. Keys that are empty or hold a NUL byte are left out, with
    // one line. Owned by the caller.
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& path) override;
    // An XML property list of the dictionary's strings, arrays and dictionaries, written
    // atomically. False, with one log line, when the file cannot be written, nesting is too
    // deep (a cycle) or a string holds what XML cannot (a NUL byte).
    bool writeToFile(CCDictionary* dictionary, const std::string& path) override;
    // The resolved name read from disk, not the archive. An empty array when the file is
    // missing, does not parse or holds no array. Owned by the caller.
    CCArray* createCCArrayWithContentsOfFile(const std::string& name) override;
};

}  // namespace engine2d
