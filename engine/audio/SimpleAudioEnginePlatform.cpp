/*
 * Platform audio singleton that wires three engine-wide objects together: the audio manager for
 * background music, its sound engine for effects, and a buffer manager that turns a file path into
 * a sound id. The constructor fills the file-scope pointers, so no method can be used before
 * sharedEngine has built the instance. Playing an effect first asks the buffer manager for the
 * file's id and then hands that id to the sound engine. end tears things down in order: the audio
 * manager, then the buffer manager, then the shared instance.
 */
#include "engine/audio/SimpleAudioEnginePlatform.h"

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDBufferManager.h"
#include "engine/audio/CDLongAudioSource.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/SimpleAudioEngine.h"

#include <mutex>

namespace audio2d::platform {
namespace {

std::mutex& sharedEngineLock() {
    static auto* lock = new std::mutex();  // never destroyed: end runs during static destruction
    return *lock;
}

SimpleAudioEngine* gSharedEngine = nullptr;
// Taken when the shared instance is made; the buffer manager is owned here.
CDAudioManager* gAudioManager = nullptr;
CDSoundEngine* gSoundEngine = nullptr;
CDBufferManager* gBufferManager = nullptr;

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    // The lock covers only the creation of the instance; the methods below read the file-scope
    // pointers without it.
    std::lock_guard lock(sharedEngineLock());
    if (gSharedEngine == nullptr) gSharedEngine = new SimpleAudioEngine();
    return gSharedEngine;
}

void SimpleAudioEngine::end() {
    // The manager pointer is cleared before the manager ends. The null checks below let a call
    // with no instance skip both releases.
    gAudioManager = nullptr;
    CDAudioManager::end();
    if (gBufferManager != nullptr) gBufferManager->release();
    gBufferManager = nullptr;
    if (gSharedEngine != nullptr) gSharedEngine->release();
    gSharedEngine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine() {
    // Creating the shared instance is what creates the audio manager; the buffer manager is built
    // here over the manager's sound engine, and this file owns it.
    gAudioManager = CDAudioManager::sharedManager();
    gSoundEngine = gAudioManager->soundEngine();
    gBufferManager = new CDBufferManager(gSoundEngine);
}

SimpleAudioEngine::~SimpleAudioEngine() {
    gAudioManager = nullptr;
    gSoundEngine = nullptr;
    gBufferManager = nullptr;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath) {
    gAudioManager->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath) {
    gAudioManager->playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop) {
    gAudioManager->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic() { gAudioManager->stopBackgroundMusic(); }

void SimpleAudioEngine::pauseBackgroundMusic() { gAudioManager->pauseBackgroundMusic(); }

void SimpleAudioEngine::resumeBackgroundMusic() { gAudioManager->resumeBackgroundMusic(); }

void SimpleAudioEngine::rewindBackgroundMusic() { gAudioManager->rewindBackgroundMusic(); }

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    return gAudioManager->isBackgroundMusicPlaying();
}

bool SimpleAudioEngine::willPlayBackgroundMusic() {
    return gAudioManager->willPlayBackgroundMusic();
}

float SimpleAudioEngine::backgroundMusicVolume() {
    return gAudioManager->backgroundMusic()->volume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    gAudioManager->backgroundMusic()->setVolume(volume);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop) {
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch,
                                           float pan, float gain) {
    const int soundId = gBufferManager->bufferForFile(filePath, true);
    // An id of -1 means the file gave no buffer. In that case the fixed kSimpleAudioEngineNoBuffer
    // handle is returned, and the sound engine is never asked to play.
    if (soundId == -1) return kSimpleAudioEngineNoBuffer;
    // Plays with the given pitch, pan, gain and loop flag; the two-argument overload passes pitch
    // 1, pan 0 and gain 1.
    return gSoundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) { gSoundEngine->stopSound(soundId); }

void SimpleAudioEngine::pauseEffect(unsigned int soundId) { gSoundEngine->pauseSound(soundId); }

void SimpleAudioEngine::resumeEffect(unsigned int soundId) { gSoundEngine->resumeSound(soundId); }

void SimpleAudioEngine::pauseAllEffects() { gSoundEngine->pauseAllSounds(); }

void SimpleAudioEngine::resumeAllEffects() { gSoundEngine->resumeAllSounds(); }

void SimpleAudioEngine::stopAllEffects() { gSoundEngine->stopAllSounds(); }

void SimpleAudioEngine::preloadEffect(const std::string& filePath) {
    // This is the same lookup that playEffect makes, with the id thrown away; only the load is
    // wanted.
    gBufferManager->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath) {
    gBufferManager->releaseBufferForFile(filePath);
}

float SimpleAudioEngine::effectsVolume() { return gSoundEngine->masterGain(); }

// The effects volume is the sound engine's master gain, separate from the music volume that is set
// on the background music source.
void SimpleAudioEngine::setEffectsVolume(float volume) { gSoundEngine->setMasterGain(volume); }

CDSoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath) {
    const int soundId = gBufferManager->bufferForFile(filePath, true);
    if (soundId == -1) return nullptr;
    return gSoundEngine->soundSourceForSound(soundId, 0);
}

void SimpleAudioEngine::setMute(bool mute) {
    // Repeated values stop here, so the audio manager only hears real changes; mute_ starts false,
    // so setMute(false) on a new instance does nothing.
    if (mute == mute_) return;
    mute_ = mute;
    gAudioManager->setMute(mute);
}

void SimpleAudioEngine::setEnabled(bool enabled) {
    // Same guard as setMute; enabled_ starts true, so the first change that reaches the manager is
    // a change to false.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    gAudioManager->setEnabled(enabled);
}

}  // namespace audio2d::platform
