/*
 * Turns numbers and booleans into their text when a property list value is built, so every scalar
 * is kept as a String value.
 */
#include "engine/platform/sdl/PropertyListValue.h"

#include <charconv>

namespace engine2d::platform {
namespace {

template <class Real>
std::string shortestText(Real value) {
    char text[64];
    // to_chars without a format writes the shortest text that reads back as the same Real, so the
    // float overload gives "0.1" for 0.1f where the double form would be longer.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

PropertyListValue PropertyListValue::integer(long long value) {
    return string(std::to_string(value));
}

PropertyListValue PropertyListValue::unsignedInteger(unsigned long long value) {
    return string(std::to_string(value));
}

PropertyListValue PropertyListValue::real(double value) { return string(shortestText(value)); }

PropertyListValue PropertyListValue::real32(float value) { return string(shortestText(value)); }

PropertyListValue PropertyListValue::boolean(bool value) { return string(value ? "1" : "0"); }

}  // namespace engine2d::platform
