#pragma once

#include "engine/base/TypeInfo.h"

#include <cstdint>

namespace audio2d {

using TypeInfo = engine2d::TypeInfo;

// Effect handle returned when the effect's file could not be loaded.
inline constexpr unsigned int kSimpleAudioEngineNoBuffer = 0x0FEEDBAB;

// The game's audio interface: one background-music track and any number of short effects.
// Resource names are resolved to full paths with CCFileUtils and handed to the platform facade,
// which creates the audio manager and the effect engine on first use.
class SimpleAudioEngine final : public TypeInfo {
public:
    static SimpleAudioEngine* sharedEngine();  // created on first use
    // Deletes the instance and tears the audio system down; harmless when repeated.
    static void end();

    std::uint32_t getClassTypeInfo() override;

    void playBackgroundMusic(const char* path, bool loop);
    void stopBackgroundMusic(bool releaseData);  // releaseData is not used
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1

    // An OpenAL source name, kSimpleAudioEngineNoBuffer, or the effect engine's failure ids.
    unsigned int playEffect(const char* path, bool loop);
    void stopEffect(unsigned int soundId);
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);
    void stopAllEffects();

private:
    SimpleAudioEngine() = default;
};

}  // namespace audio2d
