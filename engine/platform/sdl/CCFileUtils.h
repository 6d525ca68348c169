#pragma once

#include "engine/base/CCRetained.h"
#include "engine/base/FileSource.h"
#include "engine/base/TypeInfo.h"

#include <map>
#include <string>
#include <vector>

namespace engine2d {

class CCArray;
class CCDictionary;

// The engine's gateway to files: resolves resource names to paths (search paths, resolution
// directories, a cache of resolved names) and reads resource bytes from the encrypted
// resource archive "game.res" in the resource directory. It is the engine's file source.
class CCFileUtils : public TypeInfo, public FileSource {
public:
    static CCFileUtils* sharedFileUtils();  // created on first use
    static void purgeFileUtils();

    CCFileUtils(const CCFileUtils&) = delete;
    CCFileUtils& operator=(const CCFileUtils&) = delete;
    ~CCFileUtils() override;

    std::uint32_t getClassTypeInfo() override;  // hash of the mangled class name

    void purgeCachedEntries() override;  // forgets every resolved path

    // The archive entry named exactly `name` (the disk is not consulted); mode is ignored.
    // The caller owns the buffer (delete[]). Null and *size 0 on any failure.
    unsigned char* getFileData(const char* name, const char* mode, unsigned long* size) override;
    // Read from disk, a regular file of at most 256 MiB.
    unsigned char* getLooseFileData(const std::string& path, unsigned long* size) override;
    // The whole entry of any ZIP file, decrypted with password when the entry is encrypted.
    virtual unsigned char* getFileDataFromZipWithPassword(const char* zipPath, const char* name,
                                                          unsigned long* size,
                                                          const char* password);
    virtual unsigned char* getFileDataFromZip(const char* zipPath, const char* name,
                                              unsigned long* size);
    // Reads the archive entry as getFileData does; the archive's path and password are taken
    // now, and a failure comes back as the line getFileData would have logged.
    BackgroundRead backgroundReader(const char* name) override;

    // The absolute path of a loose resource file, or the name unchanged when none exists.
    std::string fullPathForFilename(const char* name) override;
    virtual void loadFilenameLookupDictionaryFromFile(const char* file);
    virtual void setFilenameLookupDictionary(CCDictionary* dictionary);  // retained
    // relativeFile's directory (with its "/") + the name; the text lives in an autoreleased
    // CCString.
    const char* fullPathFromRelativeFile(const char* name, const char* relativeFile) override;

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& directories);
    virtual void addSearchResolutionsOrder(const char* directory);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();
    virtual void setSearchPaths(const std::vector<std::string>& paths);
    virtual void addSearchPath(const char* path);
    virtual void removeSearchPath(const char* path);
    virtual const std::vector<std::string>& getSearchPaths();

    virtual std::string getWritablePath() = 0;  // ends with "/"
    virtual bool isFileExist(const std::string& path) = 0;
    virtual bool isAbsolutePath(const std::string& path);

    // A process-wide flag, true at start, that no file operation consults.
    virtual void setNotifyFlag(bool notify);
    virtual bool isNotifyFlag();

    virtual bool init();
    // The lookup dictionary's non-empty string for name, else name.
    virtual std::string getNewFilename(const char* name);
    virtual std::string getPathForFilename(const std::string& file,
                                           const std::string& resolutionDirectory,
                                           const std::string& searchPath);
    // directory + file when it exists, else "".
    virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                           const std::string& file);

    // The platform's property-list readers and writer; these base versions read nothing.
    CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& path) override;
    virtual bool writeToFile(CCDictionary* dictionary, const std::string& path);
    virtual CCArray* createCCArrayWithContentsOfFile(const std::string& name);

protected:
    CCFileUtils();

    CCRetained<CCDictionary> m_pFilenameLookupDict;
    std::vector<std::string> m_searchResolutionsOrderArray;
    std::vector<std::string> m_searchPathArray;
    std::string m_strDefaultResRootPath;  // empty on this platform
    std::map<std::string, std::string> m_fullPathCache;  // requested name -> resolved path

private:
    std::string normalisedSearchPath(const std::string& path);
};

}  // namespace engine2d
