#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Brivel {

// A sound-effect number of the sound table; no enumeration, the table lists them.
using SoundId = std::uint32_t;

// The game's one way to make sound: effects registered under ids and played, stopped and
// unloaded by id, and background music by file name, both under the player's switches. The
// manager keeps the audio engine's handle of every effect it started until that id is stopped,
// so that all instances of one id can be stopped. Main thread only.
class SoundManager {
public:
    static SoundManager* sharedSoundManager();  // created on first use, both switches on
    // Stops the music, unloads every effect and ends the audio engine.
    static void purgeSoundManager();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Preloads the file; an id registered before keeps its first file.
    void registerEffect(const std::string& path, SoundId id);
    // Nothing while effects are off. An id never registered plays nothing audible.
    void playEffect(SoundId id, bool loop = false);
    void stopEffect(SoundId id);  // every instance started under the id
    void stopAllEffects();
    void unloadAllEffects();  // and empties the effect table

    // Stops the current music, then plays the file when music is on.
    void playMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void stopMusic() { stopBackgroundMusic(); }
    void setMusicVolume(float volume);  // 0-1

    // Music switched off stops at once; switched on, it is heard from the next playMusic.
    void setMusicOn(bool on);
    void setEffectsOn(bool on);  // off stops every effect
    bool isMusicOn() const { return musicOn_; }
    bool isEffectsOn() const { return effectsOn_; }

    // The file registered under the id, or null.
    const std::string* effectPath(SoundId id) const;
    // The handles of the instances started under the id and not stopped since, oldest first.
    std::vector<unsigned int> playingHandles(SoundId id) const;

private:
    SoundManager() = default;
    ~SoundManager();

    std::map<SoundId, std::string> effects_;
    std::multimap<SoundId, unsigned int> playing_;
    bool musicOn_ = true;
    bool effectsOn_ = true;
};

}  // namespace Brivel
