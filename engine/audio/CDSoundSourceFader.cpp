/*
 * Adapts a CDSoundSource to CDPropertyModifier: the modifier's values set the source's gain, which
 * only updates the remembered gain while the source is muted, and stopping the target stops the
 * source.
 */
#include "engine/audio/CDSoundSourceFader.h"

#include "engine/audio/CDSoundSource.h"

namespace audio2d {

CDSoundSourceFader::CDSoundSourceFader(CDSoundSource* target, int interpolationType, float startVal, float endVal)
    : CDPropertyModifier(target, interpolationType, startVal, endVal) {}

CDSoundSource* CDSoundSourceFader::source() const {
    return static_cast<CDSoundSource*>(target());
}

void CDSoundSourceFader::setTargetProperty(float value) {
    if (source()) source()->setGain(value);
}

float CDSoundSourceFader::getTargetProperty() {
    return source() ? source()->gain() : 0.0f;
}

void CDSoundSourceFader::stopTarget() {
    if (source()) source()->stop();
}

}  // namespace audio2d
