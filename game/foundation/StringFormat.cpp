/*
 * Formats a printf-style string from a typed argument array and keeps the result within
 * kMaxFormattedLength. formatArguments copies literal text, turns "%%" into "%", and hands each
 * directive to parseConversion. A directive that parses, still has an argument left and matches
 * that argument's kind is rebuilt with only the flags its conversion defines and a 64-bit length,
 * then formatted by snprintf; strings are instead cut and padded by hand. Anything else is written
 * as a literal "%", the characters after it are copied as plain text, and no argument is used up.
 */
#include "game/foundation/StringFormat.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace Brivel {
namespace {

// "%12345d" has a five-digit width, so it fails to parse and is copied as literal text.
constexpr int kMaxNumberLength = 4;  // digits of a width or precision; beyond that, literal

enum class Accepts { Integer, Real, Text, Nothing };

// Conversions not listed here, such as 'o', 'p', 'n' or '*', are not accepted and end up as
// literal text.
Accepts acceptedKind(char conversion) {
    switch (conversion) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'c':
        return Accepts::Integer;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        return Accepts::Real;
    case 's':
        return Accepts::Text;
    default:
        return Accepts::Nothing;
    }
}

// strchr also matches the terminating '\0', which is why the second test is needed.
bool isLengthModifier(char c) { return std::strchr("hlLqjzt", c) != nullptr && c != '\0'; }

// Appends without ever growing past the limit.
class BoundedText {
public:
    void append(const char* text, std::size_t length) {
        // text_ never grows past the limit, so room cannot wrap below zero.
        const std::size_t room = kMaxFormattedLength - text_.size();
        text_.append(text, length < room ? length : room);
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    bool full() const { return text_.size() >= kMaxFormattedLength; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// One conversion directive parsed from the format, without its length modifiers.
struct Conversion {
    std::string flags;
    std::string width;
    std::string precision;  // with its ".", empty when none
    char conversion = '\0';
    std::size_t length = 0;  // characters of the format it spans, from the "%"
};

// Parses the directive starting at format[0] == '%'; false when it is not one we accept.
bool parseConversion(const char* format, Conversion& out) {
    // For "%-08.3lld" this gives flags "-0", width "8" and precision ".3", skips "ll", and yields
    // conversion 'd' with length 9.
    std::size_t at = 1;
    while (format[at] != '\0' && std::strchr("-+ #0", format[at]) != nullptr) {
        out.flags += format[at++];
    }
    const auto digits = [&](std::string& into) {
        while (format[at] >= '0' && format[at] <= '9') {
            if (into.size() >= kMaxNumberLength) return false;
            into += format[at++];
        }
        return true;
    };
    if (!digits(out.width)) return false;
    if (format[at] == '.') {
        out.precision = ".";
        ++at;
        if (!digits(out.precision)) return false;
    }
    while (format[at] != '\0' && isLengthModifier(format[at])) ++at;
    out.conversion = format[at];
    if (acceptedKind(out.conversion) == Accepts::Nothing) return false;
    out.length = at + 1;
    return true;
}

bool argumentFits(Accepts accepts, FormatArgument::Kind kind) {
    switch (accepts) {
    case Accepts::Integer:
        return kind == FormatArgument::Kind::Integer;
    case Accepts::Real:
        // An integer argument may fill a real conversion and is turned into a double when
        // formatted, but a real argument never fills an integer conversion.
        return kind == FormatArgument::Kind::Real || kind == FormatArgument::Kind::Integer;
    case Accepts::Text:
        return kind == FormatArgument::Kind::Text;
    case Accepts::Nothing:
        break;
    }
    return false;
}

// The flags the C library defines for the conversion; the others are dropped.
std::string definedFlags(const std::string& flags, char conversion) {
    // 'c' keeps only "-"; 'd', 'i' and 'u' drop "#"; the real and hex conversions keep all five
    // flags.
    const char* allowed = conversion == 'c' ? "-" : std::strchr("diu", conversion) ? "-+ 0" : "-+ #0";
    std::string kept;
    for (char flag : flags) {
        if (std::strchr(allowed, flag) != nullptr) kept += flag;
    }
    return kept;
}

// Formats one checked conversion with the C library, into a buffer sized for it.
void appendConversion(const Conversion& directive, const FormatArgument& argument, BoundedText& out) {
    // The extra byte beyond the limit holds snprintf's terminator, so a piece can be a full
    // kMaxFormattedLength long.
    char piece[kMaxFormattedLength + 1];
    const std::string precision = directive.conversion == 'c' ? "" : directive.precision;
    std::string format = "%" + definedFlags(directive.flags, directive.conversion) + directive.width + precision;
    int written = 0;
    switch (acceptedKind(directive.conversion)) {
    case Accepts::Integer:
        if (directive.conversion == 'c') {
            format += 'c';
            // Only the low byte of the integer is passed to %c.
            written = std::snprintf(piece, sizeof piece, format.c_str(),
                                    static_cast<int>(static_cast<unsigned char>(argument.integer())));
        } else if (directive.conversion == 'd' || directive.conversion == 'i') {
            format += PRId64;
            written = std::snprintf(piece, sizeof piece, format.c_str(), argument.integer());
        } else {
            format += directive.conversion == 'u' ? PRIu64 : directive.conversion == 'x' ? PRIx64 : PRIX64;
            // Casting to 64-bit unsigned makes a negative value print as its two's-complement
            // bits, so -1 with %x prints ffffffffffffffff.
            written = std::snprintf(piece, sizeof piece, format.c_str(),
                                    static_cast<std::uint64_t>(argument.integer()));
        }
        break;
    case Accepts::Real: {
        format += directive.conversion;
        const double value = argument.kind() == FormatArgument::Kind::Real
                                 ? argument.real()
                                 : static_cast<double>(argument.integer());
        written = std::snprintf(piece, sizeof piece, format.c_str(), value);
        break;
    }
    case Accepts::Text: {
        // Texts are copied by hand: they may be longer than the buffer and hold any byte.
        std::string_view text = argument.text();
        std::size_t longest = text.size();
        // A precision ".N" cuts the text to N bytes, and a bare "." cuts it to none. The width
        // then pads with spaces, on the right with the '-' flag and on the left otherwise; other
        // flags have no effect here.
        if (directive.precision.size() > 1) longest = std::stoul(directive.precision.substr(1));
        else if (directive.precision == ".") longest = 0;
        if (text.size() > longest) text = text.substr(0, longest);
        const std::size_t width = directive.width.empty() ? 0 : std::stoul(directive.width);
        const std::string padding(width > text.size() ? width - text.size() : 0, ' ');
        const bool left = directive.flags.find('-') != std::string::npos;
        if (!left) out.append(padding);
        out.append(text);
        if (left) out.append(padding);
        return;
    }
    case Accepts::Nothing:
        return;
    }
    // snprintf returns the untruncated length, or a negative value on error. Only the part that
    // fit is appended, and nothing is appended on error.
    if (written > 0) {
        out.append(piece, std::min<std::size_t>(static_cast<std::size_t>(written), kMaxFormattedLength));
    }
}

}  // namespace

std::string formatArguments(const char* format, const FormatArgument* arguments,
                            std::size_t count) {
    BoundedText out;
    // A null format gives an empty string.
    if (format == nullptr) return out.take();
    std::size_t next = 0;
    const char* at = format;
    // The loop stops once the output is full, and the rest of the format is ignored.
    while (*at != '\0' && !out.full()) {
        const char* percent = std::strchr(at, '%');
        if (percent == nullptr) {
            out.append(at, std::strlen(at));
            break;
        }
        out.append(at, static_cast<std::size_t>(percent - at));
        if (percent[1] == '%') {
            out.append("%", 1);
            at = percent + 2;
            continue;
        }
        Conversion directive;
        if (parseConversion(percent, directive) && next < count &&
            argumentFits(acceptedKind(directive.conversion), arguments[next].kind())) {
            appendConversion(directive, arguments[next++], out);
            at = percent + directive.length;
        } else {
            out.append("%", 1);  // the rest of the directive follows as plain text
            at = percent + 1;
        }
    }
    return out.take();
}

}  // namespace Brivel
