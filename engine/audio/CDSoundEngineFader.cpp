/*
 * Adapts a CDSoundEngine to CDPropertyModifier: the modifier's values set the engine's master
 * gain, reads come from masterGain, and stopping the target stops every sound of the engine.
 */
#include "engine/audio/CDSoundEngineFader.h"

#include "engine/audio/CDSoundEngine.h"

namespace audio2d {

CDSoundEngineFader::CDSoundEngineFader(CDSoundEngine* target, int interpolationType,
                                       float startVal, float endVal)
    : CDPropertyModifier(target, interpolationType, startVal, endVal) {}

CDSoundEngine* CDSoundEngineFader::engine() const {
    return static_cast<CDSoundEngine*>(target());
}

void CDSoundEngineFader::setTargetProperty(float value) {
    // A null target is skipped here and reads as gain 0 below, so the fader never touches a
    // missing engine.
    if (engine()) engine()->setMasterGain(value);
}

float CDSoundEngineFader::getTargetProperty() {
    return engine() ? engine()->masterGain() : 0.0f;
}

void CDSoundEngineFader::stopTarget() {
    if (engine()) engine()->stopAllSounds();
}

}  // namespace audio2d
