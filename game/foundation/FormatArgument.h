#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Brivel {

// One argument handed to formatString, with the kind it was given as, so a conversion can be
// checked against what was actually passed.
class FormatArgument {
public:
    enum class Kind { Integer, Real, Text };

    template <typename T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
    FormatArgument(T value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
    FormatArgument(double value) : kind_(Kind::Real), real_(value) {}
    FormatArgument(const char* text) : kind_(Kind::Text), text_(text ? text : "(null)") {}
    FormatArgument(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArgument(std::string_view text) : kind_(Kind::Text), text_(text) {}

    Kind kind() const { return kind_; }
    std::int64_t integer() const { return integer_; }
    double real() const { return real_; }
    std::string_view text() const { return text_; }

private:
    Kind kind_;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    std::string_view text_;  // the caller's text, alive for the call
};

}  // namespace Brivel
