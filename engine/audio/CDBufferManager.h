#pragma once

#include "engine/base/CCObject.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace audio2d {

class CDSoundEngine;

// Maps effect file paths to sound-engine buffer numbers, reusing released numbers first.
class CDBufferManager : public engine2d::CCObject {
public:
    explicit CDBufferManager(CDSoundEngine* soundEngine);  // the engine is not retained

    // The file's buffer number; with create, loads the file into a free number first.
    // -1 when the file is not loaded (and, with create, could not be).
    int bufferForFile(const std::string& filePath, bool create);
    // Unloads the file's buffer and frees its number; nothing when the file has none.
    void releaseBufferForFile(const std::string& filePath);

private:
    CDSoundEngine* soundEngine_;
    std::unordered_map<std::string, int> loadedBuffers_;
    std::vector<int> freedBuffers_;  // the last one is handed out next
    int nextBufferId_ = 0;
};

}  // namespace audio2d
