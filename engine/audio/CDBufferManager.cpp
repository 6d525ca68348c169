/*
 * Hands out buffer numbers for effect files and asks the sound engine to load them. A
 * path-to-number map means each loaded path holds one number. Released numbers go onto a stack and
 * are reused before new ones are minted.
 */
#include "engine/audio/CDBufferManager.h"

#include "engine/audio/CDSoundEngine.h"

namespace audio2d {
namespace {

constexpr std::size_t kInitialBufferCapacity = 64;

}  // namespace

CDBufferManager::CDBufferManager(CDSoundEngine* soundEngine) : soundEngine_(soundEngine) {
    loadedBuffers_.reserve(kInitialBufferCapacity);
}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create) {
    if (const auto loaded = loadedBuffers_.find(filePath); loaded != loadedBuffers_.end()) {
        return loaded->second;
    }
    if (!create) return -1;
    // A freed number is taken first, and nextBufferId_ advances only when none is free. After
    // releasing 3 and then 5, the next two new files get 5 and then 3.
    int soundId = nextBufferId_;
    if (!freedBuffers_.empty()) {
        soundId = freedBuffers_.back();
        freedBuffers_.pop_back();
    } else {
        ++nextBufferId_;
    }
    if (!soundEngine_->loadBuffer(soundId, filePath)) {
        // On a failed load the number goes back onto the free stack, so a file that cannot be
        // loaded never uses up a number.
        freedBuffers_.push_back(soundId);
        return -1;
    }
    loadedBuffers_[filePath] = soundId;
    return soundId;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath) {
    const int soundId = bufferForFile(filePath, false);
    if (soundId == -1) return;
    soundEngine_->unloadBuffer(soundId);
    loadedBuffers_.erase(filePath);
    freedBuffers_.push_back(soundId);
}

}  // namespace audio2d
