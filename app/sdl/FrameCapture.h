#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Keeps a copy of the last frame drawn, read from the back buffer before the frame is shown.
class FrameCapture {
public:
    // Reads the whole surface of the GL view.
    void capture();

    bool hasFrame() const { return !pixels_.empty(); }
    // The last frame as a PNG; false, with one log line, when none was drawn or writing fails.
    bool writePng(const std::string& path) const;

private:
    int width_ = 0;   // pixels
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;  // RGBA, bottom row first
};

}  // namespace app
