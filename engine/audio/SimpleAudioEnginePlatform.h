#pragma once

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/base/CCObject.h"

#include <string>

namespace audio2d {

class CDAudioManager;
class CDBufferManager;
class CDSoundEngine;
class CDSoundSource;

namespace platform {

// The platform side of audio2d::SimpleAudioEngine: drives the audio manager for music and the
// effect engine, through a buffer manager, for effects. Paths are full paths.
class SimpleAudioEngine : public engine2d::CCObject, public CDAudioInterruptProtocol {
public:
    // Created on first use, and with it the audio manager.
    static SimpleAudioEngine* sharedEngine();
    // Ends the audio manager and releases the shared instance; harmless when nothing exists.
    static void end();

    SimpleAudioEngine();
    ~SimpleAudioEngine() override;

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath);  // loops
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool willPlayBackgroundMusic();
    float backgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    unsigned int playEffect(const std::string& filePath, bool loop);
    unsigned int playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                            float gain);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    float effectsVolume();
    void setEffectsVolume(float volume);
    // A source of group 0 reserved for the file's sound; null when the file has no buffer.
    CDSoundSource* soundSourceForFile(const std::string& filePath);

    bool mute() const override { return mute_; }
    void setMute(bool mute) override;  // passed to the audio manager
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;  // passed to the audio manager

private:
    bool mute_ = false;
    bool enabled_ = true;
};

}  // namespace platform
}  // namespace audio2d
