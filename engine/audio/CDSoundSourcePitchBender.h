#pragma once

#include "engine/audio/CDPropertyModifier.h"

namespace audio2d {

class CDSoundSource;

// Drives a sound source's pitch; stopping the target stops the source.
class CDSoundSourcePitchBender : public CDPropertyModifier {
public:
    CDSoundSourcePitchBender(CDSoundSource* target, int interpolationType, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;

private:
    CDSoundSource* source() const;
};

}  // namespace audio2d
