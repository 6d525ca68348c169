#pragma once

#include "engine/audio/CDPropertyModifier.h"

namespace audio2d {

class CDSoundSource;

// Drives a sound source's pan; stopping the target stops the source.
class CDSoundSourcePanner : public CDPropertyModifier {
public:
    CDSoundSourcePanner(CDSoundSource* target, int interpolationType, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;

private:
    CDSoundSource* source() const;
};

}  // namespace audio2d
