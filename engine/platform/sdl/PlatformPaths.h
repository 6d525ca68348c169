#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine2d::platform {

// The directories the settings name, as absolute paths without a trailing "/".
std::string resourceDirectory();
// The data directory is made when it is missing; made again after it was removed while the
// program ran, with one line saying so.
std::string dataDirectory();

// A plain file name that stays inside the directory it is joined to: not empty, no "/", no
// "..", no NUL, and not ".".
bool isSafeFileName(std::string_view name);

// The data directory joined with name (created on first use), or nothing for an unsafe name.
std::optional<std::string> dataFilePath(std::string_view name);

}  // namespace engine2d::platform
