#pragma once

#include "engine/audio/CDPropertyModifier.h"

namespace audio2d {

class CDSoundSource;

// Drives a sound source's gain; stopping the target stops the source.
class CDSoundSourceFader : public CDPropertyModifier {
public:
    CDSoundSourceFader(CDSoundSource* target, int interpolationType, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;

private:
    CDSoundSource* source() const;
};

}  // namespace audio2d
