#pragma once

namespace audio2d {

class CDLongAudioSource;

// Optional messages from a long-audio channel; both do nothing unless overridden.
class CDLongAudioSourceDelegate {
public:
    virtual void cdAudioSourceDidFinishPlaying(CDLongAudioSource* source) { (void)source; }
    virtual void cdAudioSourceFileDidChange(CDLongAudioSource* source) { (void)source; }

protected:
    ~CDLongAudioSourceDelegate() = default;
};

}  // namespace audio2d
