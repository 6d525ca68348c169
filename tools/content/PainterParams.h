#pragma once

#include "tools/content/Colour.h"
#include "tools/content/ContentParams.h"

namespace Brivel::content {

// The colour a parameter names, or the fallback's when the entry leaves it out.
Colour colourOf(const ContentParams& params, const char* key, const char* fallback);

// The first code point of a code-point parameter, 0 when there is none.
char32_t iconOf(const ContentParams& params, const char* key = "icon");

}  // namespace Brivel::content
