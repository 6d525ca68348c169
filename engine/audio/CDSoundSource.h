#pragma once

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/base/CCObject.h"

namespace audio2d {

class CDSoundEngine;

// One OpenAL source reserved from a sound engine's source group (see
// CDSoundEngine::soundSourceForSound); the source is handed back when this object dies. Every
// OpenAL call stores its error in lastError.
class CDSoundSource : public engine2d::CCObject, public CDAudioInterruptProtocol {
public:
    // The engine is not retained; if it goes first, the source stays safe and silent.
    CDSoundSource(unsigned int sourceId, int sourceIndex, CDSoundEngine* soundEngine);
    ~CDSoundSource() override;

    float pitch();
    void setPitch(float pitch);
    float pan();  // the x position
    void setPan(float pan);
    float gain();  // while muted, the gain restored on unmuting
    void setGain(float gain);
    bool looping();
    void setLooping(bool looping);
    bool isPlaying();

    bool play();  // false when disabled or on an OpenAL error
    bool stop();
    bool pause();
    bool rewind();

    int soundId() const { return _soundId; }
    void setSoundId(int soundId);  // attaches the sound's buffer through the engine
    float durationInSeconds();     // the engine's duration of soundId

    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;  // disabling stops the source

    int lastError() const { return lastError_; }
    unsigned int sourceId() const { return _sourceId; }
    int sourceIndex() const { return _sourceIndex; }

private:
    friend class CDSoundEngine;

    bool beginCall();  // false without an engine; clears the pending OpenAL error
    int storeError();  // the pending OpenAL error, kept in lastError

    unsigned int _sourceId;
    int _sourceIndex;
    CDSoundEngine* _engine;
    int _soundId = -1;
    float _preMuteGain = 1.0f;
    bool enabled_ = true;
    bool mute_ = false;
    int lastError_ = 0;
};

}  // namespace audio2d
