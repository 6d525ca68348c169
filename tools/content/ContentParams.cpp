/*
 * Reads typed values from one inventory line's key=value map, and splits raw lines into words. The
 * text, number and integer lookups return their fallback when the key is absent; number also falls
 * back on an empty value or one with trailing characters, and integer truncates number's result.
 * codePoints builds on text, so a missing key gives an empty sequence. splitWords stands apart
 * from the class and only fills the caller's word list.
 */
#include "tools/content/ContentParams.h"

#include <cstdlib>

namespace Brivel::content {

bool ContentParams::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string ContentParams::text(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

double ContentParams::number(std::string_view key, double fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    // The whole value must parse: "1.5px" stops strtod at 'p', so the fallback is returned instead
    // of 1.5.
    return *end == '\0' ? value : fallback;
}

int ContentParams::integer(std::string_view key, int fallback) const {
    // Truncates toward zero: "2.9" gives 2 and "-2.9" gives -2.
    return static_cast<int>(number(key, fallback));
}

std::vector<char32_t> ContentParams::codePoints(std::string_view key) const {
    std::vector<char32_t> points;
    const std::string value = text(key);
    std::size_t start = 0;
    while (start < value.size()) {
        std::size_t end = value.find('+', start);
        if (end == std::string::npos) end = value.size();
        const std::string word = value.substr(start, end - start);
        // Base 16, so "1F9D9+200D" gives {0x1F9D9, 0x200D}; empty words from "++" or a trailing
        // '+' are skipped.
        if (!word.empty()) points.push_back(static_cast<char32_t>(std::strtoul(word.c_str(), nullptr, 16)));
        start = end + 1;
    }
    return points;
}

bool splitWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        bool any = false;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            // A quote may sit inside a word: a"b c"d becomes the single word "ab cd".
            if (line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                // The words gathered before the bad quote stay in the list.
                if (close == std::string_view::npos) return false;
                word.append(line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                word.push_back(line[i++]);
            }
            any = true;
        }
        // A bare "" sets any, so it is kept as an empty word.
        if (any) words.push_back(std::move(word));
    }
    return true;
}

}  // namespace Brivel::content
