// Sections: value parsing and checks; computed defaults; the settings table; command line and
// help; lookup through the four sources; settings.json.
#include "engine/platform/sdl/PlatformSettings.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/JsonObjectParser.h"
#include "engine/platform/sdl/RegularFile.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>

namespace engine2d::platform {
namespace {

namespace fs = std::filesystem;

// The two setting names the lookup code treats specially: neither has default text, and data-dir
// is never read from the settings file.
constexpr std::string_view kDataDirKey = "data-dir";
constexpr std::string_view kResourcesKey = "resources";
constexpr const char* kSettingsFileName = "settings.json";
// Far more than any hand-written settings file; a larger one is not read.
constexpr std::size_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

void logSettingsWarning(const std::string& message) {
    ccLog(LogLevel::Warning, "settings", "%s", message.c_str());
}

// The two directories: an empty path would put files at the root of the file system.
bool isDirectorySetting(const SettingInfo& info) {
    return info.name == kDataDirKey || info.name == kResourcesKey;
}

// The whole text as one number, nothing else around it.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // text.empty() is checked as well, and ptr must reach end, so "12abc" or "1 " is refused
    // rather than read as 12; from_chars accepts no leading "+" or spaces, so "+5" is refused too.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<bool> parseFlag(std::string_view text) {
    // Only these eight spellings, all lowercase: "TRUE" or "Yes" is not a flag.
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    return std::nullopt;
}

bool isChoice(const char* choices, std::string_view text) {
    std::string_view rest = choices;
    // Walks the "|"-separated list: with "phone|phone4|tablet" and "phone4", "phone" fails, that
    // entry is dropped, and "phone4" matches; a text that is only a prefix of a choice never
    // matches.
    for (;;) {
        const auto bar = rest.find('|');
        if (rest.substr(0, bar) == text) return true;
        if (bar == std::string_view::npos) return false;
        rest.remove_prefix(bar + 1);
    }
}

bool isValid(const SettingInfo& info, std::string_view text) {
    switch (info.type) {
    case SettingType::String:
        // Directory settings accept any path except the empty one, whatever their choices field
        // holds.
        if (isDirectorySetting(info)) return !text.empty();
        return info.choices == nullptr || isChoice(info.choices, text);
    case SettingType::Bool:
        return parseFlag(text).has_value();
    case SettingType::Int: {
        const auto value = parseNumber<long long>(text);
        // The extra test keeps the value within int, so getInt's cast cannot overflow even when
        // the row's maximum is larger.
        return value && *value >= info.minimum && *value <= info.maximum &&
               *value <= std::numeric_limits<int>::max();
    }
    case SettingType::Double: {
        const auto value = parseNumber<double>(text);
        // isfinite refuses "inf" and "nan", which from_chars can parse as doubles.
        return value && std::isfinite(*value) && *value >= info.minimum && *value <= info.maximum;
    }
    }
    return false;
}

std::string numberText(double value) {
    char text[32];
    // to_chars gives the shortest text that reads back as the same value, so 0.25 prints as "0.25"
    // and 64 as "64".
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string bounds(const SettingInfo& info) {
    // A maximum equal to the largest double is shown as open-ended: a minimum of 64 reads "of at
    // least 64".
    if (info.maximum == std::numeric_limits<double>::max()) {
        return "of at least " + numberText(info.minimum);
    }
    return "from " + numberText(info.minimum) + " to " + numberText(info.maximum);
}

// What a valid value looks like, for messages that must not repeat the value itself.
std::string expectation(const SettingInfo& info) {
    switch (info.type) {
    case SettingType::String: {
        if (isDirectorySetting(info)) return "a directory path, not empty";
        if (info.choices == nullptr) return "text";
        std::string list = info.choices;
        std::replace(list.begin(), list.end(), '|', ' ');
        return "one of: " + list;
    }
    case SettingType::Bool:
        return "true or false";
    case SettingType::Int:
        return "a whole number " + bounds(info);
    case SettingType::Double:
        return "a number " + bounds(info);
    }
    return {};
}

// An unknown option's name as far as it can be shown: up to the first character no name has
// (so "--key:value" loses its value), and no further than a secret's name or a word that names
// a secret, which a value may follow without a separator.
std::string shownOptionName(std::string_view name) {
    constexpr std::string_view kNameCharacters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    // Cut at the first character that no setting name uses: the unknown name "scale:2" is shown as
    // '--scale...'.
    std::string_view shown = name.substr(0, name.find_first_not_of(kNameCharacters));
    for (const SettingInfo& info : PlatformSettings::table()) {
        const std::string_view secret = info.name;
        // A name that starts with a secret setting's name is cut to that name, so
        // "archive-passwordXYZ" shows only as 'archive-password...'.
        if (info.secret && shown.substr(0, secret.size()) == secret) shown = secret;
    }
    for (const std::string_view word : {"key", "password", "secret", "token"}) {
        if (const auto at = shown.find(word); at != std::string_view::npos) {
            // Each word is checked in turn, and everything after its first occurrence is dropped:
            // "apikeyabc" becomes "apikey".
            shown = shown.substr(0, at + word.size());
        }
    }
    // The "..." marks that something was cut, so the reader knows the shown name is partial.
    return "'--" + std::string(shown) + (shown.size() < name.size() ? "...'" : "'");
}

std::string environmentName(std::string_view name) {
    std::string result = "BRIVEL_";
    for (char c : name) {
        // After the fixed prefix, dashes become underscores and letters are uppercased:
        // "max-texture-size" gives the prefix followed by MAX_TEXTURE_SIZE.
        result += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string homeDirectory() {
    // An empty HOME counts as unset; the password database comes next and the current directory
    // last.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return fs::current_path().string();
}

std::string defaultDataDirectory() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return (fs::path(xdg) / "brivel").string();
    }
    return (fs::path(homeDirectory()) / ".local" / "share" / "brivel").string();
}

std::string defaultResourceDirectory() {
    std::error_code error;
    // /proc/self/exe is the running program's path on Linux; when it cannot be read or has no
    // resources directory beside it, the current directory is used.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = executable.parent_path() / "resources";
        if (fs::is_directory(beside, error)) return beside.string();
    }
    // error is passed so that a failing current_path returns an empty path instead of throwing.
    return fs::current_path(error).string();
}

// A JSON member as the text a command-line option would carry, when its JSON type fits.
std::optional<std::string> jsonText(const SettingInfo& info, const Json::Value& value) {
    // A JSON string is taken as it is for every type, so "2" and 2 both work for an integer;
    // isValid checks it afterwards.
    if (value.isString()) return value.asString();
    switch (info.type) {
    case SettingType::String:
        return std::nullopt;
    case SettingType::Bool:
        if (value.isBool()) return value.asBool() ? "true" : "false";
        return std::nullopt;
    case SettingType::Int:
        // Only integral JSON numbers that fit in 64 bits pass; 2.5 for an integer setting is
        // refused here.
        if (value.isInt64()) return std::to_string(value.asInt64());
        return std::nullopt;
    case SettingType::Double: {
        // isBool is tested as well, so a JSON true is never read as the number 1.
        if (!value.isNumeric() || value.isBool()) return std::nullopt;
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value.asDouble()).ptr;
        return std::string(text, end);
    }
    }
    return std::nullopt;
}

const SettingInfo* findSetting(std::string_view name) {
    const auto& rows = PlatformSettings::table();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const SettingInfo& info) { return info.name == name; });
    return row == rows.end() ? nullptr : &*row;
}

const SettingInfo& settingInfo(std::string_view name) {
    const SettingInfo* info = findSetting(name);
    if (info == nullptr) {
        // An unknown name is a programming error, so it throws instead of returning a default.
        throw std::logic_error("PlatformSettings: no setting named '" + std::string(name) + "'");
    }
    return *info;
}

}  // namespace

// The settings and their table are never destroyed: the game's shutdown runs during static
// destruction, after anything made later than the application object is gone, and still reads them.
PlatformSettings& PlatformSettings::shared() {
    static auto* settings = new PlatformSettings();
    return *settings;
}

namespace {

std::vector<SettingInfo>& mutableTable() {
    using T = SettingType;
    // A null default text, as for the two directories, makes value() compute one at lookup.
    static auto* settings = new std::vector<SettingInfo>{
        {"resources", T::String, nullptr,
         "directory holding game.res and the loose audio files (default: 'resources' beside the "
         "program, else the current directory)",
         false, 0, nullptr},
        {"data-dir", T::String, nullptr,
         "writable data directory (default: $XDG_DATA_HOME/brivel, else ~/.local/share/brivel)",
         false, 0, nullptr},
        {"headless", T::Bool, "false", "draw offscreen, without a window", false, 0, nullptr},
        {"frames", T::Int, "0", "end the run after this many frames; 0 runs until the window closes",
         false, 0, nullptr},
        {"screenshot", T::String, "", "write the last frame to this PNG file", false, 0, nullptr},
        {"device", T::String, "phone", "device profile: phone, phone4 or tablet", false, 0,
         "phone|phone4|tablet"},
        {"scale", T::Double, "1", "window size as a factor of the device's pixel size", false, 0.25,
         nullptr},
        {"language", T::String, "", "preferred language code; empty: taken from LANG", false, 0,
         nullptr},
        {"system-version", T::String, "7.0", "system version reported to the game", false, 0,
         nullptr},
        {"memory-mb", T::Int, "0", "physical memory reported, in MB; 0: the machine's", false, 0,
         nullptr},
        {"max-texture-size", T::Int, "2048", "largest texture side reported to the engine, pixels",
         false, 64, nullptr},
        {"archive-password", T::String, "3b2d0900199963deb77039cf3ec31452",
         "password of the resource archive", true, 0, nullptr},
        {"multi-touch", T::Bool, "true",
         "let every finger through while the game has multi-touch on; else only the first", false,
         0, nullptr},
        {"other-audio-playing", T::Bool, "false",
         "answer of the audio session to 'is other audio playing' (music then stays off)", false,
         0, nullptr},
    };
    return *settings;
}

}  // namespace

const std::vector<SettingInfo>& PlatformSettings::table() { return mutableTable(); }

void PlatformSettings::addSettings(const std::vector<SettingInfo>& rows) {
    for (const SettingInfo& row : rows) {
        // A row whose name is already present is skipped, so the first definition of a name wins
        // and adding the same rows again changes nothing.
        if (findSetting(row.name) == nullptr) mutableTable().push_back(row);
    }
}

bool PlatformSettings::parseCommandLine(int argc, const char* const* argv) {
    // Parsing starts over from nothing, so a second call keeps no options from the first.
    options_.clear();
    helpRequested_ = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            helpRequested_ = true;
            continue;
        }
        // Anything not starting with "--" stops parsing; the warning gives its position, not its
        // text.
        if (argument.substr(0, 2) != "--") {
            logSettingsWarning("unexpected argument at position " + std::to_string(i));
            return false;
        }
        const auto equals = argument.find('=');
        // For "--scale=2" equals is 7, so the name is the 5 characters from index 2, "scale";
        // without "=" it runs to the end.
        const std::string_view name = argument.substr(2, equals == std::string_view::npos
                                                             ? std::string_view::npos
                                                             : equals - 2);
        const SettingInfo* row = findSetting(name);
        if (row == nullptr) {
            // The unknown name goes through shownOptionName, so a value or secret typed into it
            // does not reach the log.
            logSettingsWarning("unknown option " + shownOptionName(name));
            return false;
        }
        std::string text;
        if (equals != std::string_view::npos) {
            text = argument.substr(equals + 1);
        } else if (row->type == SettingType::Bool) {
            // "--headless" alone therefore means true, and "--headless=false" is needed to turn a
            // flag off.
            text = "true";  // a flag never takes the next argument
        } else if (i + 1 < argc) {
            // Other types take the next argument as their value and skip it in the loop: "--scale
            // 2" works like "--scale=2".
            text = argv[++i];
        } else {
            logSettingsWarning("option '--" + std::string(name) + "' needs a value");
            return false;
        }
        if (!isValid(*row, text)) {
            // The message names what is expected and never echoes the text, which may be a secret.
            logSettingsWarning("option '--" + std::string(name) + "' needs " + expectation(*row));
            return false;
        }
        // A repeated option overwrites the earlier one, so the last occurrence wins.
        options_[std::string(name)] = std::move(text);
    }
    return true;
}

std::string PlatformSettings::helpText() const {
    std::string text = "Options (also BRIVEL_<NAME> in the environment or \"name\" in "
                       "settings.json in the data directory):\n";
    for (const SettingInfo& info : table()) {
        std::string line = "  --" + std::string(info.name);
        line += info.type == SettingType::Bool ? "[=BOOL]" : " VALUE";
        // Pads the option column to 28 characters, always leaving at least two spaces before the
        // help text.
        line.resize(std::max<std::size_t>(line.size() + 2, 28), ' ');
        line += info.help;
        // Secret defaults are never printed; a null default is left out, and an empty one is shown
        // as "empty".
        if (info.defaultValue != nullptr && !info.secret) {
            line += " (default: " + std::string(*info.defaultValue ? info.defaultValue : "empty") +
                    ")";
        }
        text += line + "\n";
    }
    text += "  --help                    print this list\n";
    return text;
}

void PlatformSettings::reset() {
    options_.clear();
    helpRequested_ = false;
    // The lock covers the cached settings file, so the next lookup reads settings.json again.
    std::lock_guard lock(mutex_);
    filePath_.reset();
    fileValues_.clear();
    warned_.clear();
}

std::string PlatformSettings::getString(std::string_view name) const {
    return value(settingInfo(name), SettingType::String);
}

int PlatformSettings::getInt(std::string_view name) const {
    return static_cast<int>(*parseNumber<long long>(value(settingInfo(name), SettingType::Int)));
}

bool PlatformSettings::getBool(std::string_view name) const {
    return *parseFlag(value(settingInfo(name), SettingType::Bool));
}

double PlatformSettings::getDouble(std::string_view name) const {
    return *parseNumber<double>(value(settingInfo(name), SettingType::Double));
}

// Every source yields only values that passed isValid, so the typed getters' parses succeed.
std::string PlatformSettings::value(const SettingInfo& info, SettingType expected) const {
    // Reading a setting through the wrong typed getter throws, as asking for an unknown name does.
    if (info.type != expected) {
        throw std::logic_error("PlatformSettings: setting '" + std::string(info.name) +
                               "' read as the wrong type");
    }
    // Sources are tried in order: command-line option, environment variable, settings.json, then
    // the default.
    if (const auto option = options_.find(info.name); option != options_.end()) {
        return option->second;
    }
    if (auto text = environmentValue(info)) return *text;
    // settings.json lives in the data directory, so the data directory cannot come from it.
    if (info.name != kDataDirKey) {
        if (auto text = fileValue(info)) return *text;
    }
    if (info.defaultValue != nullptr) return info.defaultValue;
    // Reached for a row with no default text, which in the table above means only the two
    // directories: resources gets its computed default, and any other row gets the data
    // directory's.
    return info.name == kResourcesKey ? defaultResourceDirectory() : defaultDataDirectory();
}

std::optional<std::string> PlatformSettings::environmentValue(const SettingInfo& info) const {
    const std::string name = environmentName(info.name);
    const char* text = std::getenv(name.c_str());
    if (text == nullptr) return std::nullopt;
    // An invalid variable is ignored rather than fatal, and warnOnce keys it by name, so the
    // warning appears once per run however often the setting is read.
    if (!isValid(info, text)) {
        warnOnce("env:" + name, "environment variable " + name + " needs " + expectation(info) +
                                    "; ignored");
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> PlatformSettings::fileValue(const SettingInfo& info) const {
    // getString(data-dir) never comes back here, since value() skips the file for that key.
    const std::string path = (fs::path(getString(kDataDirKey)) / kSettingsFileName).string();
    std::lock_guard lock(mutex_);
    // The file is read again when the data directory has changed or addSettings has added rows
    // since the last load, so new rows get their file values.
    if (filePath_ != path || fileTableSize_ != table().size()) loadFile(path);
    const auto found = fileValues_.find(info.name);
    if (found == fileValues_.end()) return std::nullopt;
    return found->second;
}

// Called with the mutex held. A missing file is no error; any other failure gives one line.
void PlatformSettings::loadFile(const std::string& path) const {
    // The path and table size are recorded before reading, so a missing or broken file is not read
    // again on every lookup.
    filePath_ = path;
    fileTableSize_ = table().size();
    fileValues_.clear();
    const RegularFile file = RegularFile::read(path, kMaxSettingsFileBytes);
    if (file.status == RegularFile::Status::Missing) return;
    Json::Value root;
    std::string reason = file.reason;
    if (file.status == RegularFile::Status::Refused || !parseJsonObject(file.bytes, root, reason)) {
        logSettingsWarning("cannot read '" + path + "': " + reason + "; using the defaults");
        return;
    }
    for (const SettingInfo& info : table()) {
        // data-dir is skipped even when present, and members naming no setting are ignored without
        // a warning.
        if (info.name == kDataDirKey || !root.isMember(info.name)) continue;
        const auto text = jsonText(info, root[info.name]);
        if (!text || !isValid(info, *text)) {
            logSettingsWarning("'" + std::string(info.name) + "' in '" + path + "' needs " +
                    expectation(info) + "; ignored");
            continue;
        }
        fileValues_[info.name] = *text;
    }
}

void PlatformSettings::warnOnce(const std::string& key, const std::string& message) const {
    std::lock_guard lock(mutex_);
    // insert reports whether the key was new, so each key warns once until reset clears warned_.
    if (warned_.insert(key).second) logSettingsWarning(message);
}

}  // namespace engine2d::platform
