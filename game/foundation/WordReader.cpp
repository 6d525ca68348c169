/*
 * Splits a text into words at the six C whitespace characters, keeping a cursor between calls; the
 * number readers take one word each and convert it with the C library.
 */
#include "game/foundation/WordReader.h"

#include <cstdlib>
#include <string>

namespace Brivel {

bool WordReader::next(std::string_view& word) {
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
    // Either only blanks remained or the text was empty; the cursor stays at the end, so every
    // later call also returns false.
    if (at_ >= text_.size()) return false;
    const std::size_t start = at_;
    while (at_ < text_.size() && !isBlank(text_[at_])) ++at_;
    word = text_.substr(start, at_ - start);
    return true;
}

bool WordReader::nextInt(int& value) {
    std::string_view word;
    if (!next(word)) return false;
    const long number = std::strtol(std::string(word).c_str(), nullptr, 10);
    // strtol saturates at the long limits and the result is then clamped to int, so "99999999999"
    // gives 2147483647 whatever the width of long.
    value = static_cast<int>(number < -2147483647L - 1 ? -2147483647L - 1
                             : number > 2147483647L ? 2147483647L : number);
    return true;
}

bool WordReader::nextFloat(float& value) {
    std::string_view word;
    if (!next(word)) return false;
    value = std::strtof(std::string(word).c_str(), nullptr);
    return true;
}

}  // namespace Brivel
