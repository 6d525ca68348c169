#pragma once

#include <string>
#include <string_view>

namespace engine2d::platform {

// Replaces the file at path with bytes so that a reader sees the old or the new contents,
// never a part: a temporary file beside it, written, flushed to disk, then renamed over it.
// False, leaving the old file as it was, when any step fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace engine2d::platform
