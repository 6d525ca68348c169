#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Writes an 8-bit RGB PNG of width x height pixels from RGBA rows given bottom row first, as GL
// reads them; alpha is dropped, as the screen shows no transparency. False, with one log line,
// when the file cannot be written.
bool writePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgbaBottomUp);

}  // namespace app
