#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace engine2d::platform {

// Replaces the file at path with bytes so that a reader sees the old or the new contents,
// never a part: a temporary file beside it, written, flushed to disk, then renamed over it.
// False, leaving the old file as it was and the cause in error, when any step fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::error_code& error);

// Removes the temporary files that writers killed during a save left directly in directory;
// one still being written by a live process stays. Returns how many were removed.
int removeStaleTemporaries(const std::string& directory);

}  // namespace engine2d::platform
