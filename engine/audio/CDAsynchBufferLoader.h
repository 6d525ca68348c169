#pragma once

#include "engine/audio/CDBufferLoadRequest.h"

#include <vector>

namespace audio2d {

class CDSoundEngine;

// Loads a list of files into an engine's buffers, reporting progress on the engine; runs on a
// worker thread the engine owns and joins.
class CDAsynchBufferLoader {
public:
    CDAsynchBufferLoader(std::vector<CDBufferLoadRequest> loadRequests, CDSoundEngine* soundEngine);

    // Loads every request in order, then sets progress 1 and posts kCDN_AsynchLoadComplete.
    void main();

private:
    std::vector<CDBufferLoadRequest> _loadRequests;
    CDSoundEngine* _soundEngine;
};

}  // namespace audio2d
