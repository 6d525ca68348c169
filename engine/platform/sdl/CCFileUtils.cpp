/*
 * Resolves resource names to file paths and reads resource bytes. A relative name is first mapped
 * through the optional filename lookup dictionary. It is then tried in every search path, and
 * within each search path in every resolution directory. The first file that exists wins and is
 * cached under the original name; a name that matches nothing comes back unchanged and relative.
 * Packaged resources are entries of the archive "game.res", which is located by this same
 * resolution and opened with the "archive-password" setting. Loose files are read from the given
 * path up to a size cap. The shared instance is a CCFileUtilsIOS, created and initialised on first
 * use.
 */
#include "engine/platform/sdl/CCFileUtils.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/base/CCString.h"
#include "engine/platform/sdl/CCFileUtilsIOS.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "engine/platform/sdl/RegularFile.h"
#include "engine/platform/sdl/ZipEntryReader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine2d {
namespace {

constexpr const char* kArchiveName = "game.res";
// The cap handed to RegularFile::read for loose files.
constexpr std::size_t kMaxLooseFileBytes = 256 * 1024 * 1024;  // minutes of uncompressed music

CCFileUtils* s_sharedFileUtils = nullptr;
// Process-wide rather than per instance, so the flag survives purgeFileUtils.
bool s_notifyFlag = true;

}  // namespace

CCFileUtils* CCFileUtils::sharedFileUtils() {
    if (s_sharedFileUtils == nullptr) {
        s_sharedFileUtils = new CCFileUtilsIOS();
        // init runs before the instance is handed out, so the first lookup already has the default
        // root as its only search path.
        s_sharedFileUtils->init();
    }
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils() {
    // The next sharedFileUtils call builds a fresh instance with default search paths, an empty
    // cache and no lookup dictionary.
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

std::uint32_t CCFileUtils::getClassTypeInfo() {
    // Hashed once from the fixed type-name string, then reused.
    static const std::uint32_t id = ccTypeNameHash("N8engine2d11CCFileUtilsE");
    return id;
}

CCFileUtils::CCFileUtils() = default;

CCFileUtils::~CCFileUtils() = default;

// Only the cache is cleared. Changing the search paths or resolution directories does not clear
// it, so names that were already resolved keep their old paths until this is called.
void CCFileUtils::purgeCachedEntries() { m_fullPathCache.clear(); }

unsigned char* CCFileUtils::getFileData(const char* name, const char*, unsigned long* size) {
    // Zeroed first, so every failure path leaves a size of 0.
    if (size != nullptr) *size = 0;
    // The archive itself is found through the search paths, and name is used only as the entry
    // inside it; the second parameter is ignored.
    const std::string archive = fullPathForFilename(kArchiveName);
    // Unresolved, the name would be opened relative to whatever the working directory is.
    if (!isAbsolutePath(archive)) {
        ccLog(LogLevel::Warning, "files", "cannot read '%s': there is no '%s' in the resource directory",
              name != nullptr ? name : "", kArchiveName);
        return nullptr;
    }
    const std::string password =
        platform::PlatformSettings::shared().getString("archive-password");
    return getFileDataFromZipWithPassword(archive.c_str(), name, size, password.c_str());
}

FileSource::BackgroundRead CCFileUtils::backgroundReader(const char* name) {
    const std::string archive = fullPathForFilename(kArchiveName);
    // Without the archive, the base class's reader is used; the inline comment notes that the
    // missing archive is logged right away.
    if (!isAbsolutePath(archive)) return FileSource::backgroundReader(name);  // logs the missing archive now
    std::string entry = name != nullptr ? name : "";
    std::string password = platform::PlatformSettings::shared().getString("archive-password");
    // The archive path, entry and password are captured by value, so running the reader later uses
    // no state of this object; failures are returned in logTag and logLine instead of being
    // logged.
    return [archive, entry = std::move(entry), password = std::move(password)] {
        FileRead read;
        std::string failure;
        read.bytes.reset(platform::readZipEntry(archive.c_str(), entry.c_str(), &read.size, password.c_str(), &failure));
        if (!read.bytes) {
            read.logTag = "archive";
            read.logLine = "cannot read '" + entry + "' from '" + archive + "': " + failure;
        }
        return read;
    };
}

// The path is used exactly as given, without search paths or the lookup dictionary.
unsigned char* CCFileUtils::getLooseFileData(const std::string& path, unsigned long* size) {
    if (size != nullptr) *size = 0;
    const platform::RegularFile file = platform::RegularFile::read(path, kMaxLooseFileBytes);
    if (file.status != platform::RegularFile::Status::Read) {
        ccLog(LogLevel::Warning, "files", "cannot read '%s': %s", path.c_str(),
              file.status == platform::RegularFile::Status::Missing ? "no such file" : file.reason.c_str());
        return nullptr;
    }
    // A zero-length buffer still marks success.
    auto* bytes = new (std::nothrow) unsigned char[file.bytes.size() + 1];
    if (bytes == nullptr) {
        ccLog(LogLevel::Warning, "files", "cannot read '%s': out of memory", path.c_str());
        return nullptr;
    }
    std::memcpy(bytes, file.bytes.data(), file.bytes.size());
    // The reported size excludes the extra byte allocated above.
    if (size != nullptr) *size = static_cast<unsigned long>(file.bytes.size());
    return bytes;
}

unsigned char* CCFileUtils::getFileDataFromZipWithPassword(const char* zipPath, const char* name,
                                                           unsigned long* size,
                                                           const char* password) {
    std::string failure;
    unsigned char* data = platform::readZipEntry(zipPath, name, size, password, &failure);
    if (data == nullptr) {
        ccLog(LogLevel::Warning, "archive", "cannot read '%s' from '%s': %s", name != nullptr ? name : "",
              zipPath != nullptr ? zipPath : "", failure.c_str());
    }
    return data;
}

unsigned char* CCFileUtils::getFileDataFromZip(const char* zipPath, const char* name,
                                               unsigned long* size) {
    // Same as the password variant, with a null password.
    return getFileDataFromZipWithPassword(zipPath, name, size, nullptr);
}

std::string CCFileUtils::fullPathForFilename(const char* name) {
    if (name == nullptr) return {};
    // Absolute names bypass the cache and the lookup dictionary.
    if (isAbsolutePath(name)) return name;
    // The cache key is the name as passed in, before mapping through the lookup dictionary.
    if (const auto cached = m_fullPathCache.find(name); cached != m_fullPathCache.end()) {
        return cached->second;
    }
    const std::string newName = getNewFilename(name);
    // The search path is the outer loop. With search paths "/res/hd/" and "/res/", resolutions
    // "hd/" and "", and the name "img/a.png", the order tried is /res/hd/img/hd/a.png,
    // /res/hd/img/a.png, /res/img/hd/a.png and /res/img/a.png.
    for (const std::string& searchPath : m_searchPathArray) {
        for (const std::string& resolution : m_searchResolutionsOrderArray) {
            std::string path = getPathForFilename(newName, resolution, searchPath);
            if (!path.empty()) {
                m_fullPathCache[name] = path;
                return path;
            }
        }
    }
    // Misses are not cached, and the original name is returned rather than its mapped replacement,
    // so callers such as getFileData see a relative path.
    return name;
}

void CCFileUtils::loadFilenameLookupDictionaryFromFile(const char* file) {
    const std::string fullPath = fullPathForFilename(file);
    if (fullPath.empty()) return;
    CCDictionary* dictionary = CCDictionary::createWithContentsOfFile(fullPath.c_str());
    if (dictionary == nullptr) return;
    auto* metadata = dynamic_cast<CCDictionary*>(dictionary->objectForKey("metadata"));
    // Without a metadata dictionary whose version is 1, the file is ignored and the current lookup
    // dictionary stays.
    if (metadata == nullptr || metadata->valueForKey("version")->intValue() != 1) return;
    // A missing "filenames" entry, or one that is not a dictionary, passes null here and clears
    // the lookup dictionary.
    setFilenameLookupDictionary(dynamic_cast<CCDictionary*>(dictionary->objectForKey("filenames")));
}

void CCFileUtils::setFilenameLookupDictionary(CCDictionary* dictionary) {
    m_pFilenameLookupDict.reset(dictionary);
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* name, const char* relativeFile) {
    const std::string relative = relativeFile != nullptr ? relativeFile : "";
    // rfind returns npos when there is no slash, and npos + 1 wraps to 0, giving an empty
    // directory; "ui/menu.plist" gives "ui/".
    const std::string directory = relative.substr(0, relative.rfind('/') + 1);
    return CCString::create(directory + getNewFilename(name))->getCString();
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& directories) {
    m_searchResolutionsOrderArray.clear();
    bool hasEmpty = false;
    // Each entry is taken by copy so a trailing slash can be added: ["hd"] becomes ["hd/", ""]. An
    // empty entry means the file's own directory, and one is appended at the end only when none
    // was given.
    for (std::string directory : directories) {
        if (directory.empty()) {
            hasEmpty = true;
        } else if (directory.back() != '/') {
            directory += '/';
        }
        m_searchResolutionsOrderArray.push_back(std::move(directory));
    }
    if (!hasEmpty) m_searchResolutionsOrderArray.emplace_back();
}

void CCFileUtils::addSearchResolutionsOrder(const char* directory) {
    // Appended as given, without the trailing slash that setSearchResolutionsOrder adds.
    m_searchResolutionsOrderArray.emplace_back(directory != nullptr ? directory : "");
}

const std::vector<std::string>& CCFileUtils::getSearchResolutionsOrder() {
    return m_searchResolutionsOrderArray;
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPathArray.clear();
    bool hasDefaultRoot = false;
    for (const std::string& path : paths) {
        std::string normalised = normalisedSearchPath(path);
        // The default root is compared after normalisation; when absent, it is appended as the
        // last search path.
        hasDefaultRoot = hasDefaultRoot || normalised == m_strDefaultResRootPath;
        m_searchPathArray.push_back(std::move(normalised));
    }
    if (!hasDefaultRoot) m_searchPathArray.push_back(m_strDefaultResRootPath);
}

void CCFileUtils::addSearchPath(const char* path) {
    // Duplicates are allowed, and removeSearchPath erases only the first equal entry.
    m_searchPathArray.push_back(normalisedSearchPath(path != nullptr ? path : ""));
}

void CCFileUtils::removeSearchPath(const char* path) {
    const std::string normalised = normalisedSearchPath(path != nullptr ? path : "");
    const auto found = std::find(m_searchPathArray.begin(), m_searchPathArray.end(), normalised);
    if (found != m_searchPathArray.end()) m_searchPathArray.erase(found);
}

const std::vector<std::string>& CCFileUtils::getSearchPaths() { return m_searchPathArray; }

bool CCFileUtils::isAbsolutePath(const std::string& path) {
    // Only a leading '/' makes a path absolute.
    return !path.empty() && path[0] == '/';
}

void CCFileUtils::setNotifyFlag(bool notify) { s_notifyFlag = notify; }

bool CCFileUtils::isNotifyFlag() { return s_notifyFlag; }

bool CCFileUtils::init() {
    // One search path, the default root, and one empty resolution directory.
    m_searchPathArray.assign(1, m_strDefaultResRootPath);
    m_searchResolutionsOrderArray.assign(1, "");
    return true;
}

std::string CCFileUtils::getNewFilename(const char* name) {
    const std::string original = name != nullptr ? name : "";
    if (m_pFilenameLookupDict == nullptr) return original;
    const auto* replacement = dynamic_cast<CCString*>(m_pFilenameLookupDict->objectForKey(original));
    // An empty replacement counts as no mapping.
    if (replacement == nullptr || replacement->length() == 0) return original;
    return replacement->getCString();
}

std::string CCFileUtils::getPathForFilename(const std::string& file,
                                            const std::string& resolutionDirectory,
                                            const std::string& searchPath) {
    const auto slash = file.rfind('/');
    // "img/a.png" splits into "img/" and "a.png", and the resolution directory goes between the
    // two parts.
    const std::string directory = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    const std::string fileName = slash == std::string::npos ? file : file.substr(slash + 1);
    return getFullPathForDirectoryAndFilename(searchPath + directory + resolutionDirectory,
                                              fileName);
}

std::string CCFileUtils::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                            const std::string& file) {
    std::string path = directory + file;
    // An empty string is what the caller treats as "not found".
    return isFileExist(path) ? path : std::string();
}

// This class reads no dictionaries from files and returns null.
CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string&) {
    return nullptr;
}

// Writing is not done here; always false.
bool CCFileUtils::writeToFile(CCDictionary*, const std::string&) { return false; }

// This class reads no arrays from files and returns null.
CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string&) { return nullptr; }

std::string CCFileUtils::normalisedSearchPath(const std::string& path) {
    // A relative search path is placed under the default root, and "" becomes the root itself; the
    // slash is not added when the result is empty.
    std::string normalised = isAbsolutePath(path) ? path : m_strDefaultResRootPath + path;
    if (!normalised.empty() && normalised.back() != '/') normalised += '/';
    return normalised;
}

}  // namespace engine2d
