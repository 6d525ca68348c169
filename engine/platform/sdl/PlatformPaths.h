#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine2d::platform {

// The directories the settings name, as absolute paths without a trailing "/".
std::string resourceDirectory();
std::string dataDirectory();  // created on first use

// A plain file name that stays inside the directory it is joined to: not empty, no "/", no
// "..", no NUL, and not ".".
bool isSafeFileName(std::string_view name);

// The data directory joined with name (created on first use), or nothing for an unsafe name.
std::optional<std::string> dataFilePath(std::string_view name);

}  // namespace engine2d::platform
