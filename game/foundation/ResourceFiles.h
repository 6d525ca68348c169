#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brivel {

// The whole resource `name` from the archive with one zero byte appended, and its byte count
// (without that zero) in *size. A missing or empty resource gives null and *size 0. The mode is
// not read.
std::unique_ptr<unsigned char[]> readResourceFile(const char* name, const char* mode,
                                                  unsigned long* size);
// The whole resource as text; empty when it is missing.
std::string readResourceText(const char* name);
// The absolute path of a loose resource file, or the name unchanged when there is none.
std::string fullResourcePath(const char* name);

// The text's lines, split at line feeds, each without a trailing carriage return. A final line
// feed does not start another line.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace Brivel
