#include "engine/audio/CDSoundSourcePitchBender.h"

#include "engine/audio/CDSoundSource.h"

namespace audio2d {

// Adapts a CDSoundSource to CDPropertyModifier by driving its OpenAL pitch; stopping the target
// stops the source.
CDSoundSourcePitchBender::CDSoundSourcePitchBender(CDSoundSource* target, int interpolationType, float startVal, float endVal)
    : CDPropertyModifier(target, interpolationType, startVal, endVal) {}

CDSoundSource* CDSoundSourcePitchBender::source() const {
    return static_cast<CDSoundSource*>(target());
}

void CDSoundSourcePitchBender::setTargetProperty(float value) {
    if (source()) source()->setPitch(value);
}

float CDSoundSourcePitchBender::getTargetProperty() {
    // Reads 0 without a source; a source whose engine is gone also reports pitch 0 through its
    // beginCall check.
    return source() ? source()->pitch() : 0.0f;
}

void CDSoundSourcePitchBender::stopTarget() {
    if (source()) source()->stop();
}

}  // namespace audio2d
