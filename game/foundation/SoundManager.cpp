/*
 * Keeps one lazily created manager over the shared audio engine. Effects are preloaded and mapped
 * from id to path, and each play records the engine's returned handle under its id in a multimap
 * so that stopEffect can stop every instance of that id, while music goes straight to the engine.
 * The two switches gate the play calls, and turning either off stops what is sounding. Purging
 * deletes the manager, whose destructor stops music, unloads effects and ends the engine, so the
 * next sharedSoundManager call builds a fresh manager with both switches on.
 */
#include "game/foundation/SoundManager.h"

#include "engine/audio/SimpleAudioEngine.h"

namespace Brivel {
namespace {

SoundManager* gSoundManager = nullptr;

audio2d::SimpleAudioEngine* audio() { return audio2d::SimpleAudioEngine::sharedEngine(); }

}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
    if (gSoundManager == nullptr) gSoundManager = new SoundManager();
    return gSoundManager;
}

void SoundManager::purgeSoundManager() {
    delete gSoundManager;
    gSoundManager = nullptr;
}

SoundManager::~SoundManager() {
    stopBackgroundMusic();
    unloadAllEffects();
    audio2d::SimpleAudioEngine::end();
}

void SoundManager::registerEffect(const std::string& path, SoundId id) {
    audio()->preloadEffect(path.c_str());
    effects_.emplace(id, path);
}

void SoundManager::playEffect(SoundId id, bool loop) {
    if (!effectsOn_) return;
    const std::string* path = effectPath(id);
    // An unregistered id passes an empty path to the engine and still records the handle it
    // returns.
    const unsigned int handle = audio()->playEffect(path != nullptr ? path->c_str() : "", loop);
    playing_.emplace(id, handle);
}

void SoundManager::stopEffect(SoundId id) {
    const auto [first, last] = playing_.equal_range(id);
    for (auto entry = first; entry != last; ++entry) audio()->stopEffect(entry->second);
    // Handles stay in playing_ until a stop call removes them; nothing else takes them out.
    playing_.erase(first, last);
}

void SoundManager::stopAllEffects() {
    audio()->stopAllEffects();
    playing_.clear();
}

void SoundManager::unloadAllEffects() {
    stopAllEffects();
    for (const auto& [id, path] : effects_) audio()->unloadEffect(path.c_str());
    effects_.clear();
}

void SoundManager::playMusic(const std::string& path, bool loop) {
    // This runs even with music off, so playMusic then leaves the game silent.
    audio()->stopBackgroundMusic(false);
    if (musicOn_) audio()->playBackgroundMusic(path.c_str(), loop);
}

void SoundManager::stopBackgroundMusic() { audio()->stopBackgroundMusic(false); }

void SoundManager::setMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }

void SoundManager::setMusicOn(bool on) {
    musicOn_ = on;
    if (!on) stopBackgroundMusic();
}

void SoundManager::setEffectsOn(bool on) {
    effectsOn_ = on;
    if (!on) stopAllEffects();
}

const std::string* SoundManager::effectPath(SoundId id) const {
    const auto found = effects_.find(id);
    return found != effects_.end() ? &found->second : nullptr;
}

std::vector<unsigned int> SoundManager::playingHandles(SoundId id) const {
    std::vector<unsigned int> handles;
    const auto [first, last] = playing_.equal_range(id);
    for (auto entry = first; entry != last; ++entry) handles.push_back(entry->second);
    return handles;
}

}  // namespace Brivel
