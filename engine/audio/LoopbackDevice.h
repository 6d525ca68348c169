#pragma once

#include "engine/audio/AudioDevice.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <memory>

namespace audio2d {

// OpenAL Soft's loopback device: it mixes nothing by itself, only what `render` is asked for,
// so a test decides how far the audio clock moves.
struct LoopbackDevice {
    std::shared_ptr<AudioDevice> device;      // null when the library has no loopback device
    LPALCRENDERSAMPLESSOFT render = nullptr;  // render(device, buffer, frames)
};

// A loopback device that renders stereo samples of the given type at the given rate.
LoopbackDevice openLoopbackDevice(ALCint rate, ALCenum sampleType);

// The context attributes that tell such a device its format.
std::array<ALCint, 7> loopbackContextAttributes(ALCint rate, ALCenum sampleType);

}  // namespace audio2d
