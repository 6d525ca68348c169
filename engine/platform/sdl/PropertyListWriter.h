#pragma once

#include "engine/platform/sdl/PropertyListValue.h"

#include <string>

namespace engine2d::platform {

// The value as an XML property list document (UTF-8, tab-indented, with the usual DOCTYPE).
std::string writeXmlPropertyList(const PropertyListValue& value);

}  // namespace engine2d::platform
