#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine2d {

class CCDictionary;

// Where the engine reads resource files. The layers below the platform never touch the file
// system: the platform's file utilities implement this and install how to reach the shared
// instance, so that instance is still made on first use and may be purged and made again.
class FileSource {
public:
    using Provider = FileSource* (*)();

    // Called by the platform layer at start-up; null removes the source. Returns the one
    // installed before.
    static Provider install(Provider provider);
    // The installed platform's source. Without one, a source that finds nothing and says so
    // once in the log.
    static FileSource* shared();

    virtual ~FileSource() = default;

    // The caller owns the buffer (delete[]). Null and *size 0 on any failure.
    virtual unsigned char* getFileData(const char* name, const char* mode, unsigned long* size) = 0;
    // The bytes of a loose file at an absolute path, such as fullPathForFilename gives (sounds
    // are played from loose files). Owned and failing as getFileData; a failure is logged.
    virtual unsigned char* getLooseFileData(const std::string& path, unsigned long* size) = 0;
    // The absolute path of a loose resource file, or the name unchanged when none exists.
    virtual std::string fullPathForFilename(const char* name) = 0;
    // relativeFile's directory + the name; the text lives in an autoreleased CCString.
    virtual const char* fullPathFromRelativeFile(const char* name, const char* relativeFile) = 0;
    // A property list read into a new dictionary the caller releases; null when unreadable.
    virtual CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& path) = 0;
    virtual void purgeCachedEntries() = 0;  // forgets every resolved path

    // What a read away from the main thread gives: the bytes, or none and the line to log for
    // them on the main thread (an empty line when the failure was logged already).
    struct FileRead {
        std::unique_ptr<unsigned char[]> bytes;
        unsigned long size = 0;
        std::string logTag;
        std::string logLine;
    };
    using BackgroundRead = std::function<FileRead()>;
    // The bytes getFileData gives for `name`, read by a function that may run on any thread:
    // everything the read needs of the source is taken now, on the main thread. This version
    // reads at once.
    virtual BackgroundRead backgroundReader(const char* name);
};

}  // namespace engine2d
