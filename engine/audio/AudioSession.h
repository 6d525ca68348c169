#pragma once

#include <string>

namespace audio2d {

// How the application's audio mixes with other audio on the device.
enum class AudioSessionCategory { Ambient, SoloAmbient, Playback, PlayAndRecord };

// Stand-in for the phone's shared audio session. The desktop has no session to negotiate, so
// category changes and activation always succeed and are only remembered; whether other audio
// is playing is the setting "other-audio-playing".
class AudioSession {
public:
    static AudioSession& sharedInstance();

    bool setCategory(AudioSessionCategory category);
    AudioSessionCategory category() const { return category_; }
    bool setActive(bool active);
    bool isActive() const { return active_; }

    bool isOtherAudioPlaying() const;
    // Name of the output the audio goes to; empty when no output device exists.
    std::string audioRoute() const;

private:
    AudioSession() = default;

    AudioSessionCategory category_ = AudioSessionCategory::SoloAmbient;
    bool active_ = false;
};

}  // namespace audio2d
