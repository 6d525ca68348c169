#include "engine/audio/AudioSession.h"

#include "engine/platform/sdl/PlatformSettings.h"

#include <AL/alc.h>

namespace audio2d {

AudioSession& AudioSession::sharedInstance() {
    // Never destroyed: the audio manager still talks to it during static destruction.
    static auto* session = new AudioSession();
    return *session;
}

bool AudioSession::setCategory(AudioSessionCategory category) {
    category_ = category;
    return true;
}

bool AudioSession::setActive(bool active) {
    active_ = active;
    return true;
}

bool AudioSession::isOtherAudioPlaying() const {
    return engine2d::platform::PlatformSettings::shared().getBool("other-audio-playing");
}

// OpenAL names its default device even when no backend can open it, so the route is asked of
// an opened device.
std::string AudioSession::audioRoute() const {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return "";
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    std::string route = name != nullptr ? name : "";
    alcCloseDevice(device);
    return route;
}

}  // namespace audio2d
