#pragma once

#include "engine/platform/sdl/PropertyListValue.h"

namespace brivelfuzz {

// A value that was read must be written as XML that reads back equal, or be refused by the
// writer: a save never changes what it saves. Traps otherwise.
void checkXmlRoundTrip(const engine2d::platform::PropertyListValue& value);

}  // namespace brivelfuzz
