#pragma once

#include "engine/platform/sdl/PropertyListValue.h"

#include <cstddef>
#include <optional>

namespace engine2d::platform {

// A property list in either format: binary when the bytes start with "bplist", else XML.
// Nothing when the bytes are not a readable property list.
std::optional<PropertyListValue> readPropertyList(const unsigned char* bytes, std::size_t size);

}  // namespace engine2d::platform
