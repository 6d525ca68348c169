#include "engine/audio/AudioDevice.h"

#include "engine/base/CCLog.h"

#include <cstdarg>
#include <cstdlib>
#include <mutex>

// alsa/error.h declares its thread-local error handler outside its extern "C" block.
extern "C" {
#include <alsa/error.h>
}

namespace audio2d {
namespace {

// Never destroyed: devices may still be released during static destruction.
std::mutex& sharedDeviceMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}
std::weak_ptr<AudioDevice>& sharedDevice() {
    static auto* device = new std::weak_ptr<AudioDevice>();
    return *device;
}
bool gNoOutputDevice = false;

// Whether the user asked for OpenAL Soft's log. When not, it is turned off before OpenAL Soft
// first reads its settings: a machine without sound then does not print why on every start.
bool openALLogWanted() {
    static const bool wanted = [] {
        if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return true;
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        return false;
    }();
    return wanted;
}

void dropAlsaMessage(const char*, int, const char*, int, const char*, va_list) {}

// OpenAL Soft's ALSA backend lets alsa-lib print its own errors; they are dropped on this
// thread while the device opens, unless the user asked for OpenAL Soft's log.
ALCdevice* openOutputDevice() {
    if (openALLogWanted()) return alcOpenDevice(nullptr);
    const snd_local_error_handler_t previous = snd_lib_error_set_local(dropAlsaMessage);
    ALCdevice* device = alcOpenDevice(nullptr);
    snd_lib_error_set_local(previous);
    return device;
}

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::output() {
    std::lock_guard lock(sharedDeviceMutex());
    if (auto device = sharedDevice().lock()) return device;
    if (gNoOutputDevice) return nullptr;
    ALCdevice* opened = openOutputDevice();
    if (opened == nullptr) {
        gNoOutputDevice = true;
        ccLog(engine2d::LogLevel::Warning, "audio",
              "no audio device opens: playing without sound (ALSOFT_LOGLEVEL=1 shows why)");
        return nullptr;
    }
    auto device = std::make_shared<AudioDevice>(opened);
    sharedDevice() = device;
    return device;
}

}  // namespace audio2d
