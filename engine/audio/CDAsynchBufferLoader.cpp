/*
 * Runs a fixed list of load requests against one sound engine, in order, on the calling thread,
 * raising the engine's progress value by an equal share per request.
 */
#include "engine/audio/CDAsynchBufferLoader.h"

#include "engine/audio/AudioNotificationCenter.h"
#include "engine/audio/CDSoundEngine.h"

namespace audio2d {

CDAsynchBufferLoader::CDAsynchBufferLoader(std::vector<CDBufferLoadRequest> loadRequests,
                                           CDSoundEngine* soundEngine)
    : _loadRequests(std::move(loadRequests)), _soundEngine(soundEngine) {}

void CDAsynchBufferLoader::main() {
    _soundEngine->setAsynchLoadProgress(0.0f);
    // An empty list gets a step of 0 and goes straight to progress 1; with four requests each load
    // adds 0.25.
    const float step = _loadRequests.empty() ? 0.0f : 1.0f / static_cast<float>(_loadRequests.size());
    for (const CDBufferLoadRequest& request : _loadRequests) {
        _soundEngine->loadBuffer(request.soundId, request.filePath);
        _soundEngine->setAsynchLoadProgress(_soundEngine->asynchLoadProgress() + step);
    }
    // Progress is set to exactly 1 so that the rounding of the summed float steps cannot leave it
    // short.
    _soundEngine->setAsynchLoadProgress(1.0f);
    AudioNotificationCenter::defaultCenter().postNotification(kCDN_AsynchLoadComplete);
}

}  // namespace audio2d
