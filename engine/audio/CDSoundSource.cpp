/*
 * Wraps one reserved OpenAL source of a CDSoundEngine. Each call clears the pending OpenAL error
 * through beginCall, makes one OpenAL call and keeps the resulting error through storeError. The
 * constructor adds the object to the engine's list of reserved sources, and the destructor unlocks
 * the source index and removes it again. Mute and enabled are local flags: while muted, gain reads
 * and writes use _preMuteGain instead of OpenAL.
 */
#include "engine/audio/CDSoundSource.h"

#include "engine/audio/AudioNotificationCenter.h"
#include "engine/audio/CDSoundEngine.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace audio2d {

CDSoundSource::CDSoundSource(unsigned int sourceId, int sourceIndex, CDSoundEngine* soundEngine)
    : _sourceId(sourceId), _sourceIndex(sourceIndex), _engine(soundEngine) {
    // Without an engine nothing is registered, and every later OpenAL call fails in beginCall with
    // AL_INVALID_NAME.
    if (!_engine) return;
    _engine->soundSources_.push_back(this);
    // Clears earlier errors so the stored error belongs to this read, which seeds the gain
    // restored on unmuting.
    alGetError();
    alGetSourcef(_sourceId, AL_GAIN, &_preMuteGain);
    storeError();
}

CDSoundSource::~CDSoundSource() {
    if (!_engine) return;
    // Hands the source index back to its group for rotation, then drops this object from the
    // engine's list.
    _engine->lockSource(_sourceIndex, false);
    _engine->forgetSoundSource(this);
}

int CDSoundSource::storeError() {
    lastError_ = alGetError();
    return lastError_;
}

bool CDSoundSource::beginCall() {
    // Without its engine the source name may belong to nothing, or to another engine's context.
    if (!_engine) {
        lastError_ = AL_INVALID_NAME;
        return false;
    }
    alGetError();
    return true;
}

float CDSoundSource::pitch() {
    if (!beginCall()) return 0.0f;
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_PITCH, &value);
    storeError();
    return value;
}

void CDSoundSource::setPitch(float pitch) {
    if (!beginCall()) return;
    alSourcef(_sourceId, AL_PITCH, pitch);
    storeError();
}

float CDSoundSource::pan() {
    if (!beginCall()) return 0.0f;
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(_sourceId, AL_POSITION, &x, &y, &z);
    storeError();
    return x;
}

void CDSoundSource::setPan(float pan) {
    if (!beginCall()) return;
    alSource3f(_sourceId, AL_POSITION, pan, 0.0f, 0.0f);
    storeError();
}

float CDSoundSource::gain() {
    // While muted the OpenAL gain is 0, so the remembered gain is returned without any OpenAL
    // call.
    if (mute_) return _preMuteGain;
    if (!beginCall()) return 0.0f;
    ALfloat value = 0.0f;
    alGetSourcef(_sourceId, AL_GAIN, &value);
    storeError();
    return value;
}

void CDSoundSource::setGain(float gain) {
    if (mute_) {
        _preMuteGain = gain;
        return;
    }
    if (!beginCall()) return;
    alSourcef(_sourceId, AL_GAIN, gain);
    storeError();
}

bool CDSoundSource::looping() {
    if (!beginCall()) return false;
    ALint value = AL_FALSE;
    alGetSourcei(_sourceId, AL_LOOPING, &value);
    storeError();
    return value == AL_TRUE;
}

void CDSoundSource::setLooping(bool looping) {
    if (!beginCall()) return;
    alSourcei(_sourceId, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    storeError();
}

bool CDSoundSource::isPlaying() {
    if (!beginCall()) return false;
    ALint state = AL_INITIAL;
    alGetSourcei(_sourceId, AL_SOURCE_STATE, &state);
    storeError();
    return state == AL_PLAYING;
}

bool CDSoundSource::play() {
    if (!enabled_) return false;
    if (!beginCall()) return false;
    alSourcePlay(_sourceId);
    if (storeError() == AL_NO_ERROR) return true;
    // Only a failed play with no current context is posted as kCDN_BadAlContext; other failures
    // show only in lastError.
    if (!alcGetCurrentContext()) AudioNotificationCenter::defaultCenter().postNotification(kCDN_BadAlContext);
    return false;
}

bool CDSoundSource::stop() {
    if (!beginCall()) return false;
    alSourceStop(_sourceId);
    return storeError() == AL_NO_ERROR;
}

bool CDSoundSource::pause() {
    if (!beginCall()) return false;
    alSourcePause(_sourceId);
    return storeError() == AL_NO_ERROR;
}

bool CDSoundSource::rewind() {
    if (!beginCall()) return false;
    alSourceRewind(_sourceId);
    return storeError() == AL_NO_ERROR;
}

void CDSoundSource::setSoundId(int soundId) {
    if (!beginCall()) return;
    // _soundId changes only when attaching succeeds; a sound id outside the buffer table gives
    // AL_INVALID_VALUE.
    lastError_ = _engine->attachSound(soundId, _sourceIndex);
    if (lastError_ == AL_NO_ERROR) _soundId = soundId;
}

float CDSoundSource::durationInSeconds() {
    return _engine ? _engine->bufferDurationInSeconds(_soundId) : -1.0f;
}

void CDSoundSource::setMute(bool mute) {
    if (mute == mute_) return;
    if (mute) {
        // Order matters: the gain is read before mute_ is set, or gain() would return the old
        // _preMuteGain. On unmuting, mute_ is cleared first so setGain reaches OpenAL.
        _preMuteGain = gain();
        setGain(0.0f);
        mute_ = true;
    } else {
        mute_ = false;
        setGain(_preMuteGain);
    }
}

void CDSoundSource::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) stop();
}

}  // namespace audio2d
