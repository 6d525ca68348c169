/*
 * Adapts a CDSoundSource to CDPropertyModifier by driving its pan, the x of the source position,
 * and stopping the source when the target is stopped.
 */
#include "engine/audio/CDSoundSourcePanner.h"

#include "engine/audio/CDSoundSource.h"

namespace audio2d {

CDSoundSourcePanner::CDSoundSourcePanner(CDSoundSource* target, int interpolationType, float startVal, float endVal)
    : CDPropertyModifier(target, interpolationType, startVal, endVal) {}

CDSoundSource* CDSoundSourcePanner::source() const {
    return static_cast<CDSoundSource*>(target());
}

void CDSoundSourcePanner::setTargetProperty(float value) {
    if (source()) source()->setPan(value);
}

float CDSoundSourcePanner::getTargetProperty() {
    // With no source the pan reads as 0.
    return source() ? source()->pan() : 0.0f;
}

void CDSoundSourcePanner::stopTarget() {
    if (source()) source()->stop();
}

}  // namespace audio2d
