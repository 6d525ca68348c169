#pragma once

#include "engine/platform/sdl/PropertyListValue.h"

#include <cstddef>
#include <optional>

namespace engine2d::platform {

// A binary property list ("bplist00"). Nothing when the header or trailer is wrong, an offset
// or length leaves the object area, a reference is cyclic, nesting is too deep, shared
// references would expand beyond a budget tied to the input size, or the root is left out.
std::optional<PropertyListValue> readBinaryPropertyList(const unsigned char* bytes,
                                                        std::size_t size);

}  // namespace engine2d::platform
