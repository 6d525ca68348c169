#pragma once

#include <AL/alc.h>

#include <memory>

namespace audio2d {

// An open OpenAL device, closed with its last holder. The sound effects and the music make their
// own contexts on the one output device, so the process opens it once for both.
class AudioDevice {
public:
    // The output device, opened when nobody holds it; null when none opens. The first failure
    // says so in one log line and holds for the rest of the process: later calls try nothing.
    static std::shared_ptr<AudioDevice> output();

    explicit AudioDevice(ALCdevice* device) : device_(device) {}  // takes the device over
    ~AudioDevice() { alcCloseDevice(device_); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    ALCdevice* get() const { return device_; }

private:
    ALCdevice* device_;
};

}  // namespace audio2d
