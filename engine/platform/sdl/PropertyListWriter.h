#pragma once

#include "engine/platform/sdl/PropertyListValue.h"

#include <optional>
#include <string>

namespace engine2d::platform {

// The value as an XML property list document (UTF-8, tab-indented, with the usual DOCTYPE) that
// reads back equal. Nothing, with the reason, when a string or key holds a NUL byte: XML has
// no way to write one.
std::optional<std::string> writeXmlPropertyList(const PropertyListValue& value,
                                                std::string& reason);

}  // namespace engine2d::platform
