#pragma once

#include "game/foundation/FormatArgument.h"

#include <cstddef>
#include <string>

namespace Brivel {

// Longest text formatString returns, in bytes: its buffer of 1024 with the terminating zero.
inline constexpr std::size_t kMaxFormattedLength = 1023;

// printf-style formatting that is safe for formats read from data files. Conversions d i u x X
// c (integers), f F e E g G (numbers) and s (texts) take the next argument when its kind fits,
// with flags, width and precision; "%%" is a percent sign. Anything else - an unknown
// conversion such as "%n", a conversion without an argument left or with one of another kind,
// a "*" width - is copied literally. The result is cut after kMaxFormattedLength bytes.
std::string formatArguments(const char* format, const FormatArgument* arguments,
                            std::size_t count);

template <typename... Arguments>
std::string formatString(const char* format, const Arguments&... arguments) {
    if constexpr (sizeof...(Arguments) == 0) {
        return formatArguments(format, nullptr, 0);
    } else {
        const FormatArgument list[] = {FormatArgument(arguments)...};
        return formatArguments(format, list, sizeof...(Arguments));
    }
}

}  // namespace Brivel
