#include "engine/audio/AudioSession.h"

#include "engine/audio/AudioDevice.h"
#include "engine/platform/sdl/PlatformSettings.h"

#include <AL/alc.h>

#include <memory>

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
// the opened output device.
std::string AudioSession::audioRoute() const {
    const std::shared_ptr<AudioDevice> device = AudioDevice::output();
    if (device == nullptr) return "";
    const ALCchar* name = alcGetString(device->get(), ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

}  // namespace audio2d
