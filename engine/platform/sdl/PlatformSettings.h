#pragma once

#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine2d::platform {

enum class SettingType { String, Int, Bool, Double };

// One row of the settings table. A setting is looked up, in this order, as a command-line
// option "--name", an environment variable "BRIVEL_" + NAME (upper case, "-" as "_"), a
// member of settings.json in the data directory, and finally its default.
struct SettingInfo {
    const char* name;
    SettingType type;
    const char* defaultValue;  // text form; null when computed (resources, data-dir)
    const char* help;          // one line for --help
    bool secret;               // never logged or printed
    double minimum;            // Int and Double only
    const char* choices;       // String only: allowed values separated by "|", or null
    double maximum = std::numeric_limits<double>::max();  // Int and Double only
};

// The program's settings, read from one place. Getters take the table's names; asking for a
// name the table lacks, or with the wrong type, is a programming error (std::logic_error).
class PlatformSettings {
public:
    static PlatformSettings& shared();
    static const std::vector<SettingInfo>& table();
    // Appends rows for settings of a layer above the engine (the game's local stand-ins); a
    // name already in the table keeps its first row. Call before the command line is parsed,
    // so that its options are known; settings.json is read again at the next lookup.
    static void addSettings(const std::vector<SettingInfo>& rows);

    // Replaces the command-line options: "--name value", "--name=value", and "--name" alone for
    // booleans; "--help" or "-h" asks for help. False, with one log line, on anything else; the
    // line never repeats a value, nor what may be one glued to an unknown option's name.
    bool parseCommandLine(int argc, const char* const* argv);
    bool helpRequested() const { return helpRequested_; }
    // One line per setting with its default, secrets without theirs.
    std::string helpText() const;

    // Forgets the options and the cached settings.json; the environment is read at each lookup.
    void reset();

    std::string getString(std::string_view name) const;
    int getInt(std::string_view name) const;
    bool getBool(std::string_view name) const;
    double getDouble(std::string_view name) const;

private:
    std::string value(const SettingInfo& info, SettingType expected) const;
    std::optional<std::string> environmentValue(const SettingInfo& info) const;
    std::optional<std::string> fileValue(const SettingInfo& info) const;
    void loadFile(const std::string& path) const;
    void warnOnce(const std::string& key, const std::string& message) const;

    std::map<std::string, std::string, std::less<>> options_;
    bool helpRequested_ = false;

    mutable std::mutex mutex_;  // guards the lazily read file and the warnings already given
    mutable std::optional<std::string> filePath_;  // settings.json the values were read from
    mutable std::size_t fileTableSize_ = 0;        // rows of the table when it was read
    mutable std::map<std::string, std::string, std::less<>> fileValues_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine2d::platform
