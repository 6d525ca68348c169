#include "engine/platform/sdl/CCFileUtilsIOS.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/PropertyListReader.h"
#include "engine/platform/sdl/PropertyListWriter.h"
#include "engine/platform/sdl/RegularFile.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine2d {
namespace {

namespace fs = std::filesystem;
using platform::PropertyListValue;
using platform::RegularFile;

// Property lists on disk are the data directory's own or loose content: never this large.
constexpr std::size_t kMaxPropertyListFileBytes = 64 * 1024 * 1024;

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The bundle lookup: the resource named file in directory (relative, "" or ending in "/").
std::string bundleResourcePath(const std::string& directory, const std::string& file) {
    if (file.empty()) return {};
    std::string path = platform::resourceDirectory() + "/" + directory + file;
    return exists(path) ? path : std::string();
}

// The engine objects of a property list. Keys that the engine's dictionaries cannot take are
// left out and counted: an empty one, and one holding a NUL byte, which every lookup by C
// string would cut short (a key of one NUL byte would read as empty).
class EngineObjects {
public:
    CCObject* make(const PropertyListValue& value) {
        switch (value.kind) {
        case PropertyListValue::Kind::String:
            return new CCString(value.text);
        case PropertyListValue::Kind::Array: {
            auto* array = new CCArray();
            for (const PropertyListValue& item : value.items) {
                CCObject* object = make(item);
                array->addObject(object);
                object->release();
            }
            return array;
        }
        case PropertyListValue::Kind::Dictionary:
            return makeDictionary(value);
        }
        return nullptr;
    }

    CCDictionary* makeDictionary(const PropertyListValue& value) {
        auto* dictionary = new CCDictionary();
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            const std::string& key = value.keys[i];
            if (key.empty() || key.find('\0') != std::string::npos) {
                ++skippedKeys_;
                continue;
            }
            CCObject* object = make(value.items[i]);
            dictionary->setObject(object, key);
            object->release();
        }
        return dictionary;
    }

    // One line for the whole file when keys were left out.
    void reportSkippedKeys(const std::string& path) const {
        if (skippedKeys_ == 0) return;
        ccLog(LogLevel::Warning, "files",
              "'%s': %d keys that are empty or hold a NUL byte are skipped", path.c_str(),
              skippedKeys_);
    }

private:
    int skippedKeys_ = 0;
};

// The property-list form of an engine object: strings, arrays and dictionaries; other objects
// are left out. Nothing when containers nest too deeply, which includes containing themselves.
std::optional<PropertyListValue> toPropertyList(CCObject* object, int depth, bool& tooDeep);

std::optional<PropertyListValue> dictionaryToPropertyList(CCDictionary& dictionary, int depth,
                                                          bool& tooDeep) {
    auto out = PropertyListValue::dictionary();
    for (CCDictElement* element : dictionary) {
        auto value = toPropertyList(element->getObject(), depth + 1, tooDeep);
        if (tooDeep) return std::nullopt;
        if (!value) continue;
        // Integer keys have no string key; their number keeps them apart.
        out.keys.push_back(dictionary.getKeyType() == CCDictionaryKeyType::Integer
                               ? std::to_string(element->getIntKey())
                               : std::string(element->getStrKey()));
        out.items.push_back(std::move(*value));
    }
    return out;
}

std::optional<PropertyListValue> toPropertyList(CCObject* object, int depth, bool& tooDeep) {
    if (depth > platform::kMaxPropertyListDepth) {
        tooDeep = true;
        return std::nullopt;
    }
    if (auto* text = dynamic_cast<CCString*>(object)) {
        // Whole, NUL bytes and all: the writer refuses what it cannot keep instead of a cut text.
        return PropertyListValue::string(std::string(text->getCString(), text->length()));
    }
    if (auto* dictionary = dynamic_cast<CCDictionary*>(object)) {
        return dictionaryToPropertyList(*dictionary, depth, tooDeep);
    }
    if (auto* array = dynamic_cast<CCArray*>(object)) {
        auto out = PropertyListValue::array();
        for (CCObject* element : *array) {
            auto value = toPropertyList(element, depth + 1, tooDeep);
            if (tooDeep) return std::nullopt;
            if (value) out.items.push_back(std::move(*value));
        }
        return out;
    }
    return std::nullopt;
}

// Why bytes that gave no property list were refused.
const char* propertyListFailure(const unsigned char* bytes, std::size_t size) {
    const bool binary = size >= 6 && std::memcmp(bytes, "bplist", 6) == 0;
    return binary ? "not a readable binary property list" : "not a readable XML property list";
}

// The property list in the file at path; a file that is there but cannot be read or parsed
// gives one line.
std::optional<PropertyListValue> readDiskPropertyList(const std::string& path) {
    const RegularFile file = RegularFile::read(path, kMaxPropertyListFileBytes);
    if (file.status == RegularFile::Status::Missing) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': no such file", path.c_str());
        return std::nullopt;
    }
    if (file.status == RegularFile::Status::Refused) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': %s", path.c_str(), file.reason.c_str());
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
    auto value = platform::readPropertyList(bytes, file.bytes.size());
    if (!value) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': %s", path.c_str(),
              propertyListFailure(bytes, file.bytes.size()));
    }
    return value;
}

// A path in the data directory, where writeToFile puts property lists; no archive entry has
// an absolute name, so such a path is read from disk.
bool isInDataDirectory(const std::string& path) {
    const fs::path normal = fs::path(path).lexically_normal();
    if (!normal.is_absolute()) return false;
    const fs::path relative = normal.lexically_relative(platform::dataDirectory());
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

std::string CCFileUtilsIOS::getWritablePath() { return platform::dataDirectory() + "/"; }

bool CCFileUtilsIOS::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    if (path[0] == '/') return exists(path);
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return !bundleResourcePath(directory, file).empty();
}

bool CCFileUtilsIOS::isAbsolutePath(const std::string& path) {
    return fs::path(path).is_absolute();
}

std::string CCFileUtilsIOS::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                               const std::string& file) {
    if (!directory.empty() && directory[0] == '/') {
        std::string path = directory + file;
        return exists(path) ? path : std::string();
    }
    return bundleResourcePath(directory, file);
}

CCDictionary* CCFileUtilsIOS::createCCDictionaryWithContentsOfFile(const std::string& path) {
    std::optional<PropertyListValue> value;
    if (isInDataDirectory(path)) {
        value = readDiskPropertyList(path);
    } else {
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> bytes(getFileData(path.c_str(), "r", &size));
        if (!bytes) return nullptr;  // the archive said why
        value = platform::readPropertyList(bytes.get(), size);
        if (!value) {
            ccLog(LogLevel::Warning, "plist", "cannot read '%s': %s", path.c_str(),
                  propertyListFailure(bytes.get(), size));
        }
    }
    if (!value) return nullptr;
    if (value->kind != PropertyListValue::Kind::Dictionary) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': its top level is not a dictionary", path.c_str());
        return nullptr;
    }
    EngineObjects objects;
    CCDictionary* dictionary = objects.makeDictionary(*value);
    objects.reportSkippedKeys(path);
    return dictionary;
}

bool CCFileUtilsIOS::writeToFile(CCDictionary* dictionary, const std::string& path) {
    if (dictionary == nullptr) return false;
    bool tooDeep = false;
    const auto value = dictionaryToPropertyList(*dictionary, 0, tooDeep);
    std::string reason = "containers nest too deeply";
    std::optional<std::string> document;
    if (value) document = platform::writeXmlPropertyList(*value, reason);
    std::error_code error;
    if (document && platform::writeFileAtomically(path, *document, error)) return true;
    if (error) reason = error.message();
    ccLog(LogLevel::Warning, "files", "cannot write '%s': %s", path.c_str(), reason.c_str());
    return false;
}

CCArray* CCFileUtilsIOS::createCCArrayWithContentsOfFile(const std::string& name) {
    const std::string path = fullPathForFilename(name.c_str());
    const auto value = readDiskPropertyList(path);
    if (!value) return new CCArray();
    if (value->kind != PropertyListValue::Kind::Array) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': its top level is not an array", path.c_str());
        return new CCArray();
    }
    EngineObjects objects;
    CCObject* array = objects.make(*value);
    objects.reportSkippedKeys(path);
    return static_cast<CCArray*>(array);
}

}  // namespace engine2d
