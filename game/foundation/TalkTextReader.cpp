/*
 * Scans a string view with one cursor and one stop flag, which all three reads share. number and
 * word skip white space first and stop at the end of the text; number also stops on junk and logs
 * it. restOfLine neither skips nor stops. Once the reader has stopped, every read answers its
 * empty or ending value.
 */
#include "game/foundation/TalkTextReader.h"

#include "engine/base/CCLog.h"

#include <algorithm>

namespace Brivel {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TalkTextReader::TalkTextReader(std::string_view text, const char* source)
    : text_(text), source_(source) {}

void TalkTextReader::skipSpace() {
    while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
}

void TalkTextReader::stopAtJunk() {
    stopped_ = true;
    // Counts the line feeds before the cursor. The cursor already sits past the skipped space, so
    // this is the line of the junk itself.
    const std::size_t line = 1 + static_cast<std::size_t>(
                                     std::count(text_.begin(), text_.begin() + at_, '\n'));
    engine2d::ccLog(engine2d::LogLevel::Warning, "talk",
                    "'%s' line %zu: no number where one belongs; the rest is not read", source_,
                    line);
}

int TalkTextReader::number(int ending) {
    if (stopped_) return ending;
    skipSpace();
    if (at_ >= text_.size()) {
        stopped_ = true;
        return ending;
    }
    std::size_t end = at_;
    const bool negative = text_[end] == '-';
    if (text_[end] == '-' || text_[end] == '+') ++end;
    const std::size_t digits = end;
    long long value = 0;
    while (end < text_.size() && isDigit(text_[end])) {
        value = value * 10 + (text_[end] - '0');
        // Stops adding digits once the value passes 2147483648, so long digit runs cannot overflow
        // long long; the check below then rejects the value.
        if (value > 2147483648LL) break;  // too large for an int: junk
        ++end;
    }
    // A sign without digits is junk. The limit is one higher for negatives, so -2147483648 is read
    // and 2147483648 is not.
    if (end == digits || value > 2147483647LL + (negative ? 1 : 0)) {
        stopAtJunk();
        return ending;
    }
    // Only the sign and digits are consumed: "12abc" answers 12 and leaves "abc" for the next
    // read.
    at_ = end;
    return static_cast<int>(negative ? -value : value);
}

std::string TalkTextReader::word() {
    if (stopped_) return std::string();
    skipSpace();
    if (at_ >= text_.size()) {
        stopped_ = true;
        return std::string();
    }
    const std::size_t start = at_;
    while (at_ < text_.size() && !isSpace(text_[at_])) ++at_;
    return std::string(text_.substr(start, at_ - start));
}

std::string TalkTextReader::restOfLine() {
    if (stopped_) return std::string();
    // No white space is skipped, so the blank after the last number stays in the text.
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(at_, end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Moves past the line feed, or to the end of the text when there is none.
    at_ = std::min(end + 1, text_.size());
    return std::string(line);
}

}  // namespace Brivel
