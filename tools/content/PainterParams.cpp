/*
 * Helpers that read a colour or one code point from an entry's parameters, with a fallback when
 * the entry leaves the value out.
 */
#include "tools/content/PainterParams.h"

namespace Brivel::content {

Colour colourOf(const ContentParams& params, const char* key, const char* fallback) {
    return Colour::parse(params.text(key, fallback));
}

char32_t iconOf(const ContentParams& params, const char* key) {
    const auto points = params.codePoints(key);
    return points.empty() ? 0 : points.front();
}

}  // namespace Brivel::content
