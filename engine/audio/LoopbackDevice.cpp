/*
 * Opens an OpenAL Soft loopback device by looking up the extension's three entry points at run
 * time, and builds the attribute list its context needs. A missing extension, entry point, device
 * or format yields an empty LoopbackDevice, whose null device tells callers there is no loopback.
 */
#include "engine/audio/LoopbackDevice.h"

namespace audio2d {

LoopbackDevice openLoopbackDevice(ALCint rate, ALCenum sampleType) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return {};
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || supported == nullptr || render == nullptr) return {};
    ALCdevice* device = open(nullptr);
    if (device == nullptr) return {};
    // The raw device is closed before returning empty, since it has not yet been wrapped.
    if (supported(device, rate, ALC_STEREO_SOFT, sampleType) != ALC_TRUE) {
        alcCloseDevice(device);
        return {};
    }
    return {std::make_shared<AudioDevice>(device), render};
}

std::array<ALCint, 7> loopbackContextAttributes(ALCint rate, ALCenum sampleType) {
    // Three key/value pairs and a closing 0 that ends the list, hence seven entries.
    return {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, sampleType, ALC_FREQUENCY, rate, 0};
}

}  // namespace audio2d
