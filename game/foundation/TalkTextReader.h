#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Brivel {

// Reads the talk files the way a text stream's formatted extraction does: numbers and words
// separated by any white space, and the rest of a line as a text. At the end of the text, or
// at something that is no number where a number belongs, the reader stops for good: every
// later number is the caller's ending value and every later word is empty, so every reading
// loop ends. Text that is no number is reported in one log line naming the source.
class TalkTextReader {
public:
    TalkTextReader(std::string_view text, const char* source);

    // An optional sign and decimal digits; the ending value once stopped.
    int number(int ending);
    // A run of characters that are not white space; empty once stopped.
    std::string word();
    // The rest of the current line after what was read last, including the blank that
    // separated them, without the line feed (or a carriage return before it). Moves to the
    // next line.
    std::string restOfLine();

    bool stopped() const { return stopped_; }
    const char* source() const { return source_; }

private:
    void skipSpace();
    void stopAtJunk();

    std::string_view text_;
    const char* source_;
    std::size_t at_ = 0;
    bool stopped_ = false;
};

}  // namespace Brivel
