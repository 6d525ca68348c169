#pragma once

#include <cstddef>
#include <string_view>

namespace Brivel {

// Reads whitespace-separated words from a text one at a time.
class WordReader {
public:
    explicit WordReader(std::string_view text) : text_(text) {}

    bool next(std::string_view& word);  // false at the end of the text
    // The next word as a number the C library way ("12abc" is 12, "abc" is 0); false at the end.
    bool nextInt(int& value);
    bool nextFloat(float& value);

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace Brivel
