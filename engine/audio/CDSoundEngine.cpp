/*
 * Plays short effects through OpenAL. It opens an output or loopback device and context, generates
 * a pool of sources, and keeps a growable table of buffers indexed by sound id. The usable sources
 * are split into groups, and playSound picks from a group round-robin. Buffer loading, whether on
 * the calling thread or on loader threads, shares one recursive mutex with playSound. Mute and
 * master gain live on the OpenAL listener, with the unmuted gain remembered while muted. Loader
 * threads run until the destructor joins them, before any OpenAL object is deleted.
 */
#include "engine/audio/CDSoundEngine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioNotificationCenter.h"
#include "engine/audio/CDAsynchBufferLoader.h"
#include "engine/audio/CDAudioFileData.h"
#include "engine/audio/CDSoundSource.h"
#include "engine/audio/CDUtilities.h"
#include "engine/audio/LoopbackDevice.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCLog.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace audio2d {

namespace {

constexpr float kDefaultMixerSampleRate = 44100.0f;
// Written to a source and read back during construction, to learn whether gain queries return what
// was set.
constexpr float kGainTestValue = 0.7f;
constexpr int kNoSourceIndex = -1;
// Each group entry stores source index << 1, with this low bit set while the source is locked:
// source 3 locked is 7, unlocked 6.
constexpr int kLockBit = 1;

// Process-wide, like the platform mixer it configures; 44100 Hz until set.
float gMixerSampleRate = kDefaultMixerSampleRate;
// Read only by initOpenAL, so changing it, like the sample rate above, affects engines created
// afterwards.
bool gLoopbackDevice = false;

// Turns one group-definition entry into a source count. Integers pass through, doubles truncate
// (2.9 gives 2), booleans give 1 or 0, and any other object gives 0.
int countOf(engine2d::CCObject* entry) {
    if (auto* number = dynamic_cast<engine2d::CCInteger*>(entry)) return number->getValue();
    if (auto* number = dynamic_cast<engine2d::CCDouble*>(entry)) return static_cast<int>(number->getValue());
    if (auto* number = dynamic_cast<engine2d::CCBool*>(entry)) return number->getValue() ? 1 : 0;
    return 0;
}

ALint sourceState(ALuint source) {
    // AL_INITIAL is returned when the query writes nothing.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// A source must be stopped before its buffer can change.
void stopIfActive(ALuint source) {
    const ALint state = sourceState(source);
    if (state == AL_PLAYING || state == AL_PAUSED) alSourceStop(source);
}

// Bytes per second over the rate: duration = size / frequency * factor.
float durationFactor(int format) {
    // Mono 16-bit and stereo 8-bit frames are 2 bytes, stereo 16-bit 4, and anything else counts
    // as 1. For example, 88200 bytes of stereo 16-bit at 44100 Hz last 88200 / 44100 * 0.25 = 0.5
    // s.
    switch (format) {
        case AL_FORMAT_MONO16:
        case AL_FORMAT_STEREO8:
            return 0.5f;
        case AL_FORMAT_STEREO16:
            return 0.25f;
        default:
            return 1.0f;
    }
}

}  // namespace

CDSoundEngine::CDSoundEngine() {
    // Sized before initOpenAL so that it can generate an OpenAL buffer for each initial slot.
    _buffers.resize(kInitialBuffers);
    if (!initOpenAL()) return;

    // Every usable source starts in a single group 0 until defineSourceGroups splits them.
    int allSources = sourceTotal_;
    setUpSourceGroups(&allSources, 1);
    // Set only once OpenAL came up; on failure the calls that test functioning_ return early.
    functioning_ = true;
    _preMuteGain = masterGain();
    mute_ = false;
    enabled_ = true;

    if (sourceTotal_ > 0) {
        // Writes 0 and then 0.7 to the first source and reads the gain back, so getGainWorks_ is
        // true only on an exact match. The trailing alGetError discards any error from the test.
        const ALuint source = _sources[0].sourceId;
        alSourcef(source, AL_GAIN, 0.0f);
        alSourcef(source, AL_GAIN, kGainTestValue);
        ALfloat readBack = 0.0f;
        alGetSourcef(source, AL_GAIN, &readBack);
        getGainWorks_ = readBack == kGainTestValue;
        alGetError();
    }
}

CDSoundEngine::~CDSoundEngine() {
    // Loader threads are joined first so none is still loading into buffers deleted below. Each
    // live CDSoundSource loses its engine pointer before the engine goes.
    for (std::thread& loader : loaderThreads_) loader.join();
    for (CDSoundSource* source : soundSources_) source->_engine = nullptr;
    if (!functioning_) return;

    // Tear down our own objects even when an interruption left no context current.
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    stopAllSounds();
    _sourceGroups.clear();
    for (SourceInfo& source : _sources) {
        if (!source.usable) continue;
        // Buffers are detached from sources before deletion, because OpenAL refuses to delete a
        // buffer still attached to a source.
        alSourcei(source.sourceId, AL_BUFFER, 0);
        alDeleteSources(1, &source.sourceId);
    }
    for (BufferInfo& buffer : _buffers) {
        if (buffer.bufferId != 0) alDeleteBuffers(1, &buffer.bufferId);
    }
    _buffers.clear();
    // The context stops being current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}

void CDSoundEngine::setMixerSampleRate(float sampleRate) {
    // Takes effect only for engines created afterwards, since initOpenAL reads it.
    gMixerSampleRate = sampleRate;
}

void CDSoundEngine::useLoopbackDevice(bool loopback) { gLoopbackDevice = loopback; }

bool CDSoundEngine::renderSamples(float* interleaved, int frames) {
    // Only a loopback device supplies a render function; with a real output device this returns
    // false.
    if (!functioning_ || render_ == nullptr || frames <= 0) return false;
    render_(device_->get(), interleaved, frames);
    return true;
}

bool CDSoundEngine::initOpenAL() {
    context = nullptr;
    // The mixer output rate becomes the context's mixing frequency.
    const auto rate = static_cast<ALCint>(gMixerSampleRate);
    // With loopback, the device renders float samples at the mixer rate when asked, through
    // render_. Otherwise the platform output device is used, and render_ comes from a
    // default-constructed LoopbackDevice.
    const LoopbackDevice loopback = gLoopbackDevice ? openLoopbackDevice(rate, ALC_FLOAT_SOFT) : LoopbackDevice{};
    device_ = gLoopbackDevice ? loopback.device : AudioDevice::output();
    // A failed device open leaves context null and the engine not functioning.
    if (!device_) return false;
    render_ = loopback.render;
    const ALCint realAttributes[] = {ALC_FREQUENCY, rate, 0};
    const auto loopbackAttributes = loopbackContextAttributes(rate, ALC_FLOAT_SOFT);
    // The attribute list follows the device kind: loopback gets its format attributes, a real
    // device only the frequency, with 0 ending the list.
    context = alcCreateContext(device_->get(), render_ ? loopbackAttributes.data() : realAttributes);
    if (!context) {
        // Dropping the device when the context fails means no half-set-up device is kept.
        device_.reset();
        return false;
    }
    alcMakeContextCurrent(context);
    // Each preallocated slot gets an OpenAL buffer now that a context is current.
    for (BufferInfo& buffer : _buffers) buffer = makeBuffer();
    generateSources();
    // Clears any error left from setup, so the next check sees only its own.
    alGetError();
    return true;
}

CDSoundEngine::BufferInfo CDSoundEngine::makeBuffer() {
    BufferInfo buffer;
    alGetError();
    alGenBuffers(1, &buffer.bufferId);
    // A slot whose buffer could not be generated is marked failed, not empty, so the next load
    // regenerates it through unloadBufferLocked first.
    buffer.bufferState = alGetError() == AL_NO_ERROR ? kCDBufferEmpty : kCDBufferFailed;
    return buffer;
}

void CDSoundEngine::generateSources() {
    // Sources are generated in order and generation stops at the first failure, so the usable ones
    // are exactly indices 0 to sourceTotal_ - 1. The group setup relies on this prefix.
    sourceTotal_ = 0;
    for (SourceInfo& source : _sources) {
        alGetError();
        alGenSources(1, &source.sourceId);
        if (alGetError() != AL_NO_ERROR) {
            source.sourceId = 0;
            break;
        }
        alSourcei(source.sourceId, AL_BUFFER, 0);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source.sourceId);
            source.sourceId = 0;
            break;
        }
        source.usable = true;
        ++sourceTotal_;
    }
}

bool CDSoundEngine::loadBuffer(int soundId, const std::string& filePath) {
    // An empty path is refused without touching the slot.
    if (filePath.empty()) return false;
    const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
    const std::optional<CDAudioFileData> data = CDLoadAudioFileData(path);
    // Passing null data marks the slot failed, after growing the table when the id lies past its
    // end.
    if (!data) return loadBufferFromData(soundId, nullptr, 0, 0, 0);  // the loader said why
    // Sizes go to OpenAL as int, so sample data over INT_MAX bytes is refused instead of
    // truncated.
    if (data->bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        ccLog(engine2d::LogLevel::Warning, "audio", "cannot load the sound '%s': more than 2 GiB of samples",
              path.c_str());
        return loadBufferFromData(soundId, nullptr, 0, 0, 0);
    }
    return loadBufferFromData(soundId, data->bytes.data(), data->format,
                              static_cast<int>(data->bytes.size()), data->frequency);
}

bool CDSoundEngine::loadBufferFromData(int soundId, const void* soundData, int format, int size,
                                       int freq) {
    // Shared with playSound and the loader threads, so a slot is never rewritten while being
    // played from or queried.
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!functioning_ || soundId < 0) return false;
    // An id past the end grows the table instead of failing.
    if (soundId >= static_cast<int>(_buffers.size()) && !growBufferTable(soundId)) return false;

    BufferInfo& buffer = _buffers[soundId];
    if (!soundData) {
        buffer.bufferState = kCDBufferFailed;
        return false;
    }
    // A slot that already holds data, or failed before, is unloaded first, so alBufferData gets a
    // freshly generated buffer.
    if (buffer.bufferState != kCDBufferEmpty && !unloadBufferLocked(soundId)) return false;

    alGetError();
    alBufferData(buffer.bufferId, format, soundData, size, freq);
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        // The OpenAL error is kept in lastErrorCode_ and the slot is marked failed.
        lastErrorCode_ = error;
        buffer.bufferState = kCDBufferFailed;
        return false;
    }
    buffer.format = format;
    buffer.sizeInBytes = size;
    buffer.frequencyInHz = freq;
    buffer.bufferState = kCDBufferLoaded;
    return true;
}

bool CDSoundEngine::growBufferTable(int soundId) {
    const std::int64_t total = static_cast<std::int64_t>(_buffers.size());
    // Growth is a whole number of kBufferIncrement steps, enough to reach soundId, worked in 64
    // bits so the INT_MAX check cannot overflow. With 64 slots, an increment of 16 and soundId
    // 100, the growth is (36 / 16 + 1) * 16 = 48, giving 112 slots.
    const std::int64_t increment = ((soundId - total) / kBufferIncrement + 1) * kBufferIncrement;
    const std::int64_t newTotal = total + increment;
    if (newTotal > INT_MAX) return false;
    try {
        // Reserving first lets an allocation failure return false before any new OpenAL buffers
        // are generated.
        _buffers.reserve(static_cast<std::size_t>(newTotal));
    } catch (const std::bad_alloc&) {
        return false;
    }
    while (static_cast<std::int64_t>(_buffers.size()) < newTotal) _buffers.push_back(makeBuffer());
    return true;
}

bool CDSoundEngine::unloadBuffer(int soundId) {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return unloadBufferLocked(soundId);
}

bool CDSoundEngine::unloadBufferLocked(int soundId) {
    if (!functioning_ || soundId < 0 || soundId >= static_cast<int>(_buffers.size())) return false;
    BufferInfo& buffer = _buffers[soundId];

    for (SourceInfo& source : _sources) {
        // Every source holding this buffer is stopped and detached, since OpenAL will not delete
        // an attached buffer. A source keeps its record if detaching failed.
        if (!source.usable || buffer.bufferId == 0 || source.attachedBufferId != buffer.bufferId) continue;
        alGetError();
        alSourceStop(source.sourceId);
        alSourcei(source.sourceId, AL_BUFFER, 0);
        if (alGetError() == AL_NO_ERROR) source.attachedBufferId = 0;
    }

    alGetError();
    // The slot is refilled with a newly generated buffer so its id stays usable for the next load.
    // It ends empty only when both the delete and the generate succeeded; otherwise it is marked
    // failed.
    alDeleteBuffers(1, &buffer.bufferId);
    const bool deleted = alGetError() == AL_NO_ERROR;
    ALuint replacement = 0;
    alGenBuffers(1, &replacement);
    const bool generated = alGetError() == AL_NO_ERROR;
    buffer.bufferId = generated ? replacement : 0;
    buffer.bufferState = deleted && generated ? kCDBufferEmpty : kCDBufferFailed;
    return buffer.bufferState == kCDBufferEmpty;
}

bool CDSoundEngine::validBufferLocked(int soundId) const {
    // Only loaded slots count; empty and failed ones are refused by playSound and make the queries
    // below return -1.
    return soundId >= 0 && soundId < static_cast<int>(_buffers.size()) &&
           _buffers[soundId].bufferState == kCDBufferLoaded;
}

bool CDSoundEngine::validateBufferId(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return validBufferLocked(soundId);
}

float CDSoundEngine::bufferDurationInSeconds(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!validBufferLocked(soundId)) return -1.0f;
    const BufferInfo& buffer = _buffers[soundId];
    return static_cast<float>(buffer.sizeInBytes) / static_cast<float>(buffer.frequencyInHz) *
           durationFactor(buffer.format);
}

int CDSoundEngine::bufferSizeInBytes(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return validBufferLocked(soundId) ? _buffers[soundId].sizeInBytes : -1;
}

int CDSoundEngine::bufferFrequencyInHertz(int soundId) const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return validBufferLocked(soundId) ? _buffers[soundId].frequencyInHz : -1;
}

int CDSoundEngine::bufferTotal() const {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    return static_cast<int>(_buffers.size());
}

void CDSoundEngine::setUpSourceGroups(const int* definitions, int total) {
    _sourceGroups.clear();
    int nextSource = 0;
    for (int i = 0; definitions && i < total; ++i) {
        SourceGroup group;
        // Each count is clamped to the sources still unassigned. Definitions {5, 5} over 8 sources
        // give groups of 5 and 3, and any later group gets 0.
        group.totalSources = std::clamp(definitions[i], 0, sourceTotal_ - nextSource);
        for (int j = 0; j < group.totalSources; ++j) {
            // Sources are handed out in consecutive ranges, so each index appears in at most one
            // group, and every status starts unlocked.
            group.sourceStatuses.push_back((nextSource + j) << 1);
        }
        nextSource += group.totalSources;
        _sourceGroups.push_back(std::move(group));
    }
}

bool CDSoundEngine::validSourceGroup(int sourceGroupId) const {
    return sourceGroupId >= 0 && sourceGroupId < static_cast<int>(_sourceGroups.size());
}

// Scans the group round-robin from startIndex for an unlocked source, passing over a playing one
// only in a non-interruptible group. With 4 sources and startIndex 2 it checks 2, 3, 0, 1. A hit
// at 3 sets startIndex to 4, which is wrapped to 0 below, so the next call begins after the source
// last handed out. When nothing qualifies, startIndex is unchanged and -1 is returned.
int CDSoundEngine::sourceIndexForSourceGroup(int sourceGroupId) {
    if (!validSourceGroup(sourceGroupId)) return kNoSourceIndex;
    SourceGroup& group = _sourceGroups[sourceGroupId];
    if (group.totalSources == 0) return kNoSourceIndex;

    int result = kNoSourceIndex;
    group.currentIndex = group.startIndex;
    do {
        const int status = group.sourceStatuses[group.currentIndex];
        if ((status & kLockBit) == 0) {
            const int candidate = status >> 1;
            if (!group.nonInterruptible || sourceState(_sources[candidate].sourceId) != AL_PLAYING) {
                result = candidate;
                group.startIndex = group.currentIndex + 1;
                break;
            }
        }
        group.currentIndex = (group.currentIndex + 1) % group.totalSources;
    } while (group.currentIndex != group.startIndex);

    if (group.startIndex >= group.totalSources) group.startIndex = 0;
    return result;
}

unsigned int CDSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan,
                                      float gain, bool loop) {
    ALenum error = AL_NO_ERROR;
    {
        std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
        // Refuses with kCDSoundNotPlayed while disabled or not functioning, or when the buffer is
        // not loaded or the group is blocked. An unknown group or one with no free source gives
        // kCDNoSourceAvailable instead.
        if (!enabled_ || !functioning_ || !validBufferLocked(soundId)) return kCDSoundNotPlayed;
        if (validSourceGroup(sourceGroupId) && _sourceGroups[sourceGroupId].blocked) {
            return kCDSoundNotPlayed;
        }
        const int index = sourceIndexForSourceGroup(sourceGroupId);
        if (index == kNoSourceIndex) return kCDNoSourceAvailable;

        const ALuint source = _sources[index].sourceId;
        const ALuint buffer = _buffers[soundId].bufferId;
        alGetError();
        // The chosen source may still be playing an earlier sound, which is cut off here.
        stopIfActive(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_PITCH, pitch);
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, gain);
        // Pan becomes the source's x position.
        alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
        // Errors from the setup calls are discarded, so only a failure of alSourcePlay decides the
        // result.
        alGetError();
        alSourcePlay(source);
        error = alGetError();
        if (error == AL_NO_ERROR) {
            _sources[index].attachedBufferId = buffer;
            // On success the OpenAL source id is returned, the value stopSound, pauseSound and
            // resumeSound take.
            return source;
        }
        lastErrorCode_ = error;
    }
    // Checked after the lock is released: a failed play with no current context posts
    // kCDN_BadAlContext.
    if (!alcGetCurrentContext()) AudioNotificationCenter::defaultCenter().postNotification(kCDN_BadAlContext);
    return kCDNoSourceAvailable;
}

// Reserves a source for a caller-held CDSoundSource. The source is locked so round-robin play
// skips it, the sound is attached, and pitch, pan, gain and looping are reset. Unlike playSound,
// it checks neither enabled, nor group blocking, nor whether the buffer is loaded.
CDSoundSource* CDSoundEngine::soundSourceForSound(int soundId, int sourceGroupId) {
    if (!functioning_) return nullptr;
    const int index = sourceIndexForSourceGroup(sourceGroupId);
    if (index == kNoSourceIndex) return nullptr;

    auto* soundSource = new CDSoundSource(_sources[index].sourceId, index, this);
    lockSource(index, true);
    if (attachSound(soundId, index) != AL_NO_ERROR) {
        soundSource->release();
        return nullptr;
    }
    soundSource->_soundId = soundId;
    soundSource->setPitch(1.0f);
    soundSource->setPan(0.0f);
    soundSource->setGain(1.0f);
    soundSource->setLooping(false);
    // Returned autoreleased, so a caller that keeps it must retain it.
    soundSource->autorelease();
    return soundSource;
}

int CDSoundEngine::attachSound(int soundId, int sourceIndex) {
    std::lock_guard<std::recursive_mutex> lock(_mutexBufferLoad);
    if (!functioning_ || soundId < 0 || soundId >= static_cast<int>(_buffers.size())) {
        return AL_INVALID_VALUE;
    }
    SourceInfo& source = _sources[sourceIndex];
    const ALuint buffer = _buffers[soundId].bufferId;
    alGetError();
    stopIfActive(source.sourceId);
    alSourcei(source.sourceId, AL_BUFFER, static_cast<ALint>(buffer));
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        lastErrorCode_ = error;
        return error;
    }
    source.attachedBufferId = buffer;
    return AL_NO_ERROR;
}

void CDSoundEngine::lockSource(int sourceIndex, bool lock) {
    for (SourceGroup& group : _sourceGroups) {
        for (int& status : group.sourceStatuses) {
            // Sets or clears the lock bit on the status naming this source; a source outside every
            // group is left as it is.
            if ((status >> 1) != sourceIndex) continue;
            status = lock ? (status | kLockBit) : (status & ~kLockBit);
            return;
        }
    }
}

void CDSoundEngine::forgetSoundSource(CDSoundSource* source) {
    // The erase-remove drops every entry for this source from the engine's list.
    soundSources_.erase(std::remove(soundSources_.begin(), soundSources_.end(), source),
                        soundSources_.end());
}

void CDSoundEngine::stopSound(unsigned int sourceId) {
    if (functioning_) alSourceStop(sourceId);
}

void CDSoundEngine::pauseSound(unsigned int sourceId) {
    if (functioning_) alSourcePause(sourceId);
}

void CDSoundEngine::resumeSound(unsigned int sourceId) {
    // Only paused sources restart, so stopped or finished ones stay silent.
    if (functioning_ && sourceState(sourceId) == AL_PAUSED) alSourcePlay(sourceId);
}

void CDSoundEngine::stopAllSounds() {
    for (const SourceInfo& source : _sources) {
        // Only usable sources are touched; the others carry id 0.
        if (source.usable) stopSound(source.sourceId);
    }
}

void CDSoundEngine::pauseAllSounds() {
    for (const SourceInfo& source : _sources) {
        if (source.usable) pauseSound(source.sourceId);
    }
}

void CDSoundEngine::resumeAllSounds() {
    for (const SourceInfo& source : _sources) {
        if (source.usable) resumeSound(source.sourceId);
    }
}

void CDSoundEngine::stopSourceGroup(int sourceGroupId) {
    if (!functioning_ || !validSourceGroup(sourceGroupId)) return;
    // Group members are always usable sources, so no check is needed here.
    for (int status : _sourceGroups[sourceGroupId].sourceStatuses) {
        alSourceStop(_sources[status >> 1].sourceId);
    }
}

void CDSoundEngine::defineSourceGroups(engine2d::CCArray* sourceGroupDefinitions) {
    std::vector<int> counts;
    if (sourceGroupDefinitions) {
        for (engine2d::CCObject* entry : *sourceGroupDefinitions) counts.push_back(countOf(entry));
    }
    defineSourceGroups(counts.data(), static_cast<int>(counts.size()));
}

void CDSoundEngine::defineSourceGroups(const int* sourceGroupDefinitions, int total) {
    // Everything is stopped first, because regrouping discards locks, start indices and the
    // blocked and non-interruptible flags.
    stopAllSounds();
    setUpSourceGroups(sourceGroupDefinitions, total);
}

void CDSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible) {
    if (validSourceGroup(sourceGroupId)) _sourceGroups[sourceGroupId].nonInterruptible = isNonInterruptible;
}

void CDSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled) {
    if (!validSourceGroup(sourceGroupId)) return;
    // A blocked group refuses playSound and is silenced at once; re-enabling only lifts the block.
    _sourceGroups[sourceGroupId].blocked = !enabled;
    if (!enabled) stopSourceGroup(sourceGroupId);
}

bool CDSoundEngine::sourceGroupEnabled(int sourceGroupId) const {
    return validSourceGroup(sourceGroupId) && !_sourceGroups[sourceGroupId].blocked;
}

float CDSoundEngine::masterGain() const {
    // While muted, or without OpenAL, the remembered gain is reported instead of the listener's 0.
    if (mute_ || !functioning_) return _preMuteGain;
    ALfloat gain = _preMuteGain;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void CDSoundEngine::setMasterGain(float gain) {
    if (mute_ || !functioning_) {
        // A gain set while muted is only remembered and reaches the listener on unmute: set 0.5
        // while muted, unmute, and the listener gets 0.5.
        _preMuteGain = gain;
        return;
    }
    alListenerf(AL_GAIN, gain);
}

void CDSoundEngine::setMute(bool mute) {
    if (mute == mute_) return;
    if (mute) {
        _preMuteGain = masterGain();
        if (functioning_) alListenerf(AL_GAIN, 0.0f);
        mute_ = true;
    } else {
        // mute_ is cleared before setMasterGain, which would otherwise only store the gain again.
        mute_ = false;
        setMasterGain(_preMuteGain);
    }
}

void CDSoundEngine::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Disabling stops every source; re-enabling restarts nothing and only lets playSound play
    // again.
    if (!enabled) stopAllSounds();
}

void CDSoundEngine::loadBuffersAsynchronously(const std::vector<CDBufferLoadRequest>& loadRequests) {
    // Each call resets asynchLoadProgress_ and starts another loader thread. Threads are joined
    // only in the destructor, which waits for every load to finish.
    asynchLoadProgress_ = 0.0f;
    loaderThreads_.emplace_back([loader = CDAsynchBufferLoader(loadRequests, this)]() mutable {
        loader.main();
    });
}

}  // namespace audio2d
