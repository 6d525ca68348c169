/*
 * Keeps a game's string and integer settings in memory and saves them as one JSON object. The
 * constructor loads the file once, keeping only string and whole-number members. The getters
 * convert between the two kinds on request, setters change only memory, and synchronize rewrites
 * the whole file through writeFileAtomically.
 */
#include "engine/platform/sdl/UserDefaults.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/JsonObjectParser.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/RegularFile.h"

#include <json/json.h>

#include <cstdlib>

namespace engine2d::platform {
namespace {

// Far more than the few values a game keeps; a larger file is not read.
constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

void logDefaultsWarning(const std::string& message) {
    ccLog(LogLevel::Warning, "user defaults", "%s", message.c_str());
}

// Like the phone's reading of a number from text: leading blanks, a sign, then digits.
long long leadingInteger(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
    // Never destroyed: the game's shutdown may still store values during static destruction.
    static auto* defaults = new UserDefaults(*dataFilePath(kFileName));
    return *defaults;
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) { load(); }

void UserDefaults::load() {
    // A file over kMaxFileBytes comes back Refused.
    const RegularFile file = RegularFile::read(path_, kMaxFileBytes);
    if (file.status == RegularFile::Status::Missing) return;
    Json::Value root;
    std::string reason = file.reason;
    // A refusal, or a top level that is not an object, leaves the store empty with one warning.
    if (file.status == RegularFile::Status::Refused || !parseJsonObject(file.bytes, root, reason)) {
        logDefaultsWarning("cannot read '" + path_ + "': " + reason + "; starting empty");
        return;
    }
    int skipped = 0;
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& value = root[key];
        if (value.isString()) {
            values_[key] = value.asString();
        } else if (value.isInt64()) {
            values_[key] = static_cast<long long>(value.asInt64());
        } else {
            // Every other member is counted and dropped.
            ++skipped;
        }
    }
    if (skipped > 0) {
        logDefaultsWarning("'" + path_ + "': " + std::to_string(skipped) +
                " entries are neither text nor whole numbers; ignored");
    }
}

std::string UserDefaults::stringForKey(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return {};
    // A number read as text: 120 gives "120".
    if (const auto* number = std::get_if<long long>(&found->second)) return std::to_string(*number);
    return std::get<std::string>(found->second);
}

long long UserDefaults::integerForKey(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return 0;
    if (const auto* text = std::get_if<std::string>(&found->second)) return leadingInteger(*text);
    return std::get<long long>(found->second);
}

void UserDefaults::setString(std::string_view key, std::string value) {
    // insert_or_assign also replaces a value of the other kind.
    values_.insert_or_assign(std::string(key), std::move(value));
}

void UserDefaults::setInteger(std::string_view key, long long value) {
    values_.insert_or_assign(std::string(key), value);
}

bool UserDefaults::synchronize() {
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : values_) {
        if (const auto* number = std::get_if<long long>(&value)) {
            // Numbers go out as JSON integers and strings as strings, so the next load gets the
            // same kinds back.
            root[key] = static_cast<Json::Int64>(*number);
        } else {
            root[key] = std::get<std::string>(value);
        }
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    // Non-ASCII text is written as UTF-8 rather than as escapes.
    writer["emitUTF8"] = true;
    std::error_code error;
    // The file ends with a line feed; when writing fails, memory still holds every value.
    if (!writeFileAtomically(path_, Json::writeString(writer, root) + "\n", error)) {
        logDefaultsWarning("cannot write '" + path_ + "': " + error.message());
        return false;
    }
    return true;
}

}  // namespace engine2d::platform
