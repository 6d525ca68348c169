/*
 * Game-facing audio singleton that turns resource names into full paths through the file utilities
 * and passes each audio call on to the platform facade, which does the playback. It keeps no state
 * beyond its lazily created instance. The facade is fetched on every call, so the first audio call
 * is what creates the platform engine. end deletes this instance before ending the platform side.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include "engine/audio/SimpleAudioEnginePlatform.h"
#include "engine/platform/sdl/CCFileUtils.h"

#include <algorithm>
#include <string>

namespace audio2d {
namespace {

SimpleAudioEngine* gSharedEngine = nullptr;

std::string fullPath(const char* path) {
    return engine2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

platform::SimpleAudioEngine* facade() { return platform::SimpleAudioEngine::sharedEngine(); }

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    if (gSharedEngine == nullptr) gSharedEngine = new SimpleAudioEngine();
    return gSharedEngine;
}

void SimpleAudioEngine::end() {
    delete gSharedEngine;
    gSharedEngine = nullptr;
    platform::SimpleAudioEngine::end();
}

std::uint32_t SimpleAudioEngine::getClassTypeInfo() {
    return engine2d::ccTypeNameHash("N7audio2d17SimpleAudioEngineE");
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
    facade()->playBackgroundMusic(fullPath(path), loop);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    (void)releaseData;
    facade()->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic() { facade()->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { facade()->resumeBackgroundMusic(); }

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // Volumes outside the range are pinned before they reach the facade: 1.5 becomes 1.0 and -0.2
    // becomes 0.0.
    facade()->setBackgroundMusicVolume(std::clamp(volume, 0.0f, 1.0f));
}

// The facade's effect id is returned unchanged, failure values included, so callers compare it
// with kSimpleAudioEngineNoBuffer themselves.
unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop) {
    return facade()->playEffect(fullPath(path), loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) { facade()->stopEffect(soundId); }

void SimpleAudioEngine::preloadEffect(const char* path) { facade()->preloadEffect(fullPath(path)); }

void SimpleAudioEngine::unloadEffect(const char* path) { facade()->unloadEffect(fullPath(path)); }

void SimpleAudioEngine::stopAllEffects() { facade()->stopAllEffects(); }

}  // namespace audio2d
