/*
 * Fades a long-audio channel by writing the modifier's values into its volume. With no target,
 * every call does nothing and the volume reads as 0.
 */
#include "engine/audio/CDLongAudioSourceFader.h"

#include "engine/audio/CDLongAudioSource.h"

namespace audio2d {

CDLongAudioSourceFader::CDLongAudioSourceFader(CDLongAudioSource* target, int interpolationType,
                                               float startVal, float endVal)
    : CDPropertyModifier(target, interpolationType, startVal, endVal) {}

CDLongAudioSource* CDLongAudioSourceFader::source() const {
    return static_cast<CDLongAudioSource*>(target());
}

void CDLongAudioSourceFader::setTargetProperty(float value) {
    if (source()) source()->setVolume(value);
}

float CDLongAudioSourceFader::getTargetProperty() { return source() ? source()->volume() : 0.0f; }

void CDLongAudioSourceFader::stopTarget() {
    // Pausing rather than stopping keeps the playback position when a fade completes.
    if (source()) source()->pause();
}

}  // namespace audio2d
