#pragma once

#include "engine/platform/sdl/PropertyListValue.h"

#include <cstddef>
#include <optional>

namespace engine2d::platform {

// An XML property list ("<plist>" or a bare value as the root element). Nothing when the text
// is not well-formed, holds an unknown element, a bad number, or nests too deeply; also when
// the root value is one that is left out (data, date).
std::optional<PropertyListValue> readXmlPropertyList(const unsigned char* bytes, std::size_t size);

}  // namespace engine2d::platform
