#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Brivel::content {

// The key=value words of one inventory line. Values may be quoted ("two words").
class ContentParams {
public:
    ContentParams() = default;

    bool has(std::string_view key) const;
    std::string text(std::string_view key, std::string_view fallback = "") const;
    double number(std::string_view key, double fallback) const;
    int integer(std::string_view key, int fallback) const;
    // A Unicode code point sequence written as hexadecimal words joined by '+' ("1F9D9+200D").
    std::vector<char32_t> codePoints(std::string_view key) const;

    void set(const std::string& key, const std::string& value) { values_[key] = value; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

// Splits a line into words; a word may be or contain a double-quoted part, whose quotes are
// dropped. Nothing for an unterminated quote.
bool splitWords(std::string_view line, std::vector<std::string>& words);

}  // namespace Brivel::content
