#pragma once

#include <string>

namespace audio2d {

// One file to load into one sound buffer by the asynchronous loader.
struct CDBufferLoadRequest {
    std::string filePath;
    int soundId = 0;
};

}  // namespace audio2d
