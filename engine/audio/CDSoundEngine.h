#pragma once

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/audio/CDBufferLoadRequest.h"
#include "engine/base/CCObject.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine2d {
class CCArray;
}

namespace audio2d {

class AudioDevice;
class CDSoundSource;

// Results of playSound other than a source name.
inline constexpr unsigned int kCDSoundNotPlayed = 0x0FEEDBAB;     // disabled, not working, no buffer or group off
inline constexpr unsigned int kCDNoSourceAvailable = 0x0FEEDFAC;  // no source taken, or OpenAL failed to play

// Posted on the default AudioNotificationCenter.
inline constexpr char kCDN_BadAlContext[] = "kCDN_BadAlContext";            // a play found no current context
inline constexpr char kCDN_AsynchLoadComplete[] = "kCDN_AsynchLoadComplete";

enum CDBufferState : int { kCDBufferEmpty = 0, kCDBufferLoaded = 1, kCDBufferFailed = 2 };

// Short sound effects through OpenAL: one context on the output device, sound buffers addressed by a small
// sound id, and up to 32 sources split into source groups. Playing takes the next unlocked
// source of a group in rotation. When no audio device opens the engine exists but is not
// functioning: plays give kCDSoundNotPlayed, loads give false, everything else does nothing.
//
// The engine makes its context the process-wide current one; other OpenAL users in the process
// should use thread-local contexts.
class CDSoundEngine : public engine2d::CCObject, public CDAudioInterruptProtocol {
public:
    static constexpr int kMaxSources = 32;
    static constexpr int kInitialBuffers = 64;
    static constexpr int kBufferIncrement = 16;

    CDSoundEngine();  // a context on the output device; a new engine has one reference
    ~CDSoundEngine() override;

    // Mixer output rate in hertz for engines created afterwards (default 44100).
    static void setMixerSampleRate(float sampleRate);
    // Engines created afterwards mix into a loopback device that plays nothing by itself: the
    // sound moves on only as far as renderSamples asks, for tests that listen to the mix.
    static void useLoopbackDevice(bool loopback);
    // With a loopback device: mixes the next `frames` frames of 32-bit float stereo into
    // `interleaved` (2 x frames values); false, and nothing written, for a real device.
    bool renderSamples(float* interleaved, int frames);

    // Resolves the path (CDUtilities), decodes the file and loads it into the buffer.
    bool loadBuffer(int soundId, const std::string& filePath);
    // Copies size bytes of PCM in the OpenAL format into the buffer, growing the table when
    // soundId lies beyond it. Null data marks the buffer failed.
    bool loadBufferFromData(int soundId, const void* soundData, int format, int size, int freq);
    // Stops and detaches every source playing it; the buffer becomes empty.
    bool unloadBuffer(int soundId);
    bool validateBufferId(int soundId) const;  // in the table and loaded
    float bufferDurationInSeconds(int soundId) const;  // -1 when not valid
    int bufferSizeInBytes(int soundId) const;      // -1 when not valid
    int bufferFrequencyInHertz(int soundId) const;     // -1 when not valid
    int bufferTotal() const;                       // records in the buffer table

    // pan is the x position, -1 (left) to 1 (right). Returns the OpenAL source name,
    // kCDSoundNotPlayed or kCDNoSourceAvailable.
    unsigned int playSound(int soundId, int sourceGroupId, float pitch, float pan, float gain,
                           bool loop);
    // A source of the group reserved for this sound until the returned (autoreleased) object
    // dies; null when not functioning, no source is free or the buffer cannot be attached.
    CDSoundSource* soundSourceForSound(int soundId, int sourceGroupId);

    void stopSound(unsigned int sourceId);
    void pauseSound(unsigned int sourceId);
    void resumeSound(unsigned int sourceId);  // only a paused source
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void stopSourceGroup(int sourceGroupId);

    // Replaces the groups (stopping every sound): group i takes the next counts[i] sources.
    // Entries that are not numbers count 0; counts beyond the sources left are cut to them.
    void defineSourceGroups(engine2d::CCArray* sourceGroupDefinitions);
    void defineSourceGroups(const int* sourceGroupDefinitions, int total);
    // A non-interruptible group never cuts off a playing sound of its own.
    void setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible);
    // A disabled group plays nothing; disabling stops its sources.
    void setSourceGroupEnabled(int sourceGroupId, bool enabled);
    bool sourceGroupEnabled(int sourceGroupId) const;  // false for an invalid group

    // The listener gain (0 silent, 1 full); while muted, the gain restored on unmuting.
    float masterGain() const;
    void setMasterGain(float gain);
    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;  // disabling stops every sound

    // Loads the files on a worker thread, one after another; posts kCDN_AsynchLoadComplete.
    void loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& loadRequests);

    int sourceGroupTotal() const { return static_cast<int>(_sourceGroups.size()); }
    ALCcontext* openALContext() const { return context; }
    int lastErrorCode() const { return lastErrorCode_; }
    bool functioning() const { return functioning_; }
    float asynchLoadProgress() const { return asynchLoadProgress_; }  // 0 to 1
    void setAsynchLoadProgress(float progress) { asynchLoadProgress_ = progress; }
    bool getGainWorks() const { return getGainWorks_; }
    int sourceTotal() const { return sourceTotal_; }

private:
    friend class CDSoundSource;

    struct BufferInfo {
        unsigned int bufferId = 0;  // OpenAL buffer name
        CDBufferState bufferState = kCDBufferEmpty;
        int format = 0;     // OpenAL format enum
        int sizeInBytes = 0;
        int frequencyInHz = 0;
    };
    struct SourceInfo {
        bool usable = false;
        unsigned int sourceId = 0;        // OpenAL source name
        unsigned int attachedBufferId = 0;  // 0 when none
    };
    struct SourceGroup {
        int startIndex = 0;    // where the next search begins, 0 to totalSources - 1
        int currentIndex = 0;
        int totalSources = 0;
        bool blocked = false;
        bool nonInterruptible = false;
        std::vector<int> sourceStatuses;  // (source index << 1) | lock bit
    };

    bool initOpenAL();
    void generateSources();
    bool growBufferTable(int soundId);
    BufferInfo makeBuffer();
    bool unloadBufferLocked(int soundId);
    void setUpSourceGroups(const int* definitions, int total);
    int sourceIndexForSourceGroup(int sourceGroupId);
    bool validSourceGroup(int sourceGroupId) const;
    bool validBufferLocked(int soundId) const;

    // For CDSoundSource: attaches the sound's buffer (stopping the source first). Returns the
    // OpenAL error, AL_INVALID_VALUE for a sound id outside the table.
    int attachSound(int soundId, int sourceIndex);
    void lockSource(int sourceIndex, bool lock);
    void forgetSoundSource(CDSoundSource* source);

    std::vector<BufferInfo> _buffers;
    std::array<SourceInfo, kMaxSources> _sources{};
    std::vector<SourceGroup> _sourceGroups;
    std::shared_ptr<AudioDevice> device_;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;  // for a loopback device only
    float _preMuteGain = 1.0f;
    mutable std::recursive_mutex _mutexBufferLoad;  // guards _buffers against the loader thread
    bool mute_ = false;
    bool enabled_ = false;
    std::atomic<int> lastErrorCode_{0};  // also written by the loader thread
    bool functioning_ = false;
    std::atomic<float> asynchLoadProgress_{0.0f};
    bool getGainWorks_ = false;
    int sourceTotal_ = 0;
    std::vector<std::thread> loaderThreads_;      // joined before the engine goes
    std::vector<CDSoundSource*> soundSources_;    // live reserved sources, cut loose on destruction
};

}  // namespace audio2d
