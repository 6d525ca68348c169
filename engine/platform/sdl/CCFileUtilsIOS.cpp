#include "engine/platform/sdl/CCFileUtilsIOS.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/PropertyListReader.h"
#include "engine/platform/sdl/PropertyListWriter.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace engine2d {
namespace {

namespace fs = std::filesystem;
using platform::PropertyListValue;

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

CCObject* newEngineObject(const PropertyListValue& value);

CCDictionary* newDictionary(const PropertyListValue& value) {
    auto* dictionary = new CCDictionary();
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        // The engine's dictionaries take no empty keys.
        if (value.keys[i].empty()) continue;
        CCObject* object = newEngineObject(value.items[i]);
        dictionary->setObject(object, value.keys[i]);
        object->release();
    }
    return dictionary;
}

CCObject* newEngineObject(const PropertyListValue& value) {
    switch (value.kind) {
    case PropertyListValue::Kind::String:
        return new CCString(value.text);
    case PropertyListValue::Kind::Array: {
        auto* array = new CCArray();
        for (const PropertyListValue& item : value.items) {
            CCObject* object = newEngineObject(item);
            array->addObject(object);
            object->release();
        }
        return array;
    }
    case PropertyListValue::Kind::Dictionary:
        return newDictionary(value);
    }
    return nullptr;
}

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
        return PropertyListValue::string(text->getCString());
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

std::optional<std::vector<unsigned char>> readDiskFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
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
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(getFileData(path.c_str(), "r", &size));
    if (!bytes) return nullptr;  // the archive said why
    const auto value = platform::readPropertyList(bytes.get(), size);
    if (!value) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': %s", path.c_str(),
              propertyListFailure(bytes.get(), size));
        return nullptr;
    }
    if (value->kind != PropertyListValue::Kind::Dictionary) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': its top level is not a dictionary", path.c_str());
        return nullptr;
    }
    return newDictionary(*value);
}

bool CCFileUtilsIOS::writeToFile(CCDictionary* dictionary, const std::string& path) {
    if (dictionary == nullptr) return false;
    bool tooDeep = false;
    const auto value = dictionaryToPropertyList(*dictionary, 0, tooDeep);
    if (!value) return false;
    return platform::writeFileAtomically(path, platform::writeXmlPropertyList(*value));
}

CCArray* CCFileUtilsIOS::createCCArrayWithContentsOfFile(const std::string& name) {
    const std::string path = fullPathForFilename(name.c_str());
    const auto bytes = readDiskFile(path);
    if (!bytes) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': no such file", path.c_str());
        return new CCArray();
    }
    const auto value = platform::readPropertyList(bytes->data(), bytes->size());
    if (!value) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': %s", path.c_str(), propertyListFailure(bytes->data(), bytes->size()));
        return new CCArray();
    }
    if (value->kind != PropertyListValue::Kind::Array) {
        ccLog(LogLevel::Warning, "plist", "cannot read '%s': its top level is not an array", path.c_str());
        return new CCArray();
    }
    return static_cast<CCArray*>(newEngineObject(*value));
}

}  // namespace engine2d
