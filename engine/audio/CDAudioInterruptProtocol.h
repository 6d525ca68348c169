#pragma once

namespace audio2d {

// What an audio object does when the audio system is muted or switched off as a whole.
class CDAudioInterruptProtocol {
public:
    virtual bool mute() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~CDAudioInterruptProtocol() = default;
};

}  // namespace audio2d
