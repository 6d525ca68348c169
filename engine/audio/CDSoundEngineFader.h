#pragma once

#include "engine/audio/CDPropertyModifier.h"

namespace audio2d {

class CDSoundEngine;

// Drives a sound engine's master gain; stopping the target stops all its sounds.
class CDSoundEngineFader : public CDPropertyModifier {
public:
    CDSoundEngineFader(CDSoundEngine* target, int interpolationType, float startVal, float endVal);

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;

private:
    CDSoundEngine* engine() const;
};

}  // namespace audio2d
