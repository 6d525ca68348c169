#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine2d::platform {

// Strings and whole numbers by key, kept in a JSON object file ({"name": "Ann", "coins": 120}).
// Changes stay in memory until synchronize writes the whole file atomically. A missing file is
// an empty store; so is a file that cannot be read, with one log line. Main thread only.
class UserDefaults {
public:
    static constexpr const char* kFileName = "userdefaults.json";

    // The store of kFileName in the data directory, loaded on first use.
    static UserDefaults& standardUserDefaults();

    explicit UserDefaults(std::string path);

    // The string under key; a number as its decimal text; empty when absent.
    std::string stringForKey(std::string_view key) const;
    // The number under key; a string's leading whole number; 0 when absent or there is none.
    long long integerForKey(std::string_view key) const;
    void setString(std::string_view key, std::string value);
    void setInteger(std::string_view key, long long value);

    // Writes every value to the file; false, with one log line, when that fails.
    bool synchronize();

    const std::string& path() const { return path_; }

private:
    using Value = std::variant<std::string, long long>;

    void load();

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine2d::platform
