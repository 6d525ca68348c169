#pragma once

#include "engine/audio/CDPropertyModifier.h"

namespace audio2d {

class CDLongAudioSource;

// Drives a long-audio channel's volume; stopping the target pauses the channel.
class CDLongAudioSourceFader : public CDPropertyModifier {
public:
    CDLongAudioSourceFader(CDLongAudioSource* target, int interpolationType, float startVal,
                           float endVal);

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;

private:
    CDLongAudioSource* source() const;
};

}  // namespace audio2d
