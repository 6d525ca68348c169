#pragma once

#include "engine/audio/CDAudioInterruptProtocol.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {
class CCArray;
}

namespace audio2d {

// Passes mute and enable changes on to every audio object added to it.
class CDAudioInterruptTargetGroup : public engine2d::CCObject, public CDAudioInterruptProtocol {
public:
    CDAudioInterruptTargetGroup();
    ~CDAudioInterruptTargetGroup() override;

    // target must implement CDAudioInterruptProtocol; it is retained and takes the group's
    // current mute and enabled values.
    void addAudioInterruptTarget(engine2d::CCObject* target);
    void removeAudioInterruptTarget(engine2d::CCObject* target);  // by identity

    bool mute() const override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;

private:
    engine2d::CCRetained<engine2d::CCArray> children_;  // of CDAudioInterruptProtocol objects
    bool enabled_ = true;
    bool mute_ = false;
};

}  // namespace audio2d
