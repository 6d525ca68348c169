/*
 * Keeps a retained CCArray of audio objects and passes each real change of the group's mute or
 * enabled flag on to all of them. Setting the same value again does nothing. Members are reached
 * through a dynamic_cast to the interrupt protocol. A new member is first set to the group's
 * current values, so one added while the group is muted starts muted.
 */
#include "engine/audio/CDAudioInterruptTargetGroup.h"

#include "engine/base/CCArray.h"

#include <cassert>

namespace audio2d {

namespace {

constexpr unsigned int kInitialTargetCapacity = 32;

CDAudioInterruptProtocol* asTarget(engine2d::CCObject* object) {
    return dynamic_cast<CDAudioInterruptProtocol*>(object);
}

}  // namespace

CDAudioInterruptTargetGroup::CDAudioInterruptTargetGroup() {
    children_.adopt(new engine2d::CCArray());
    children_->initWithCapacity(kInitialTargetCapacity);
}

CDAudioInterruptTargetGroup::~CDAudioInterruptTargetGroup() = default;

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(engine2d::CCObject* target) {
    CDAudioInterruptProtocol* interruptTarget = asTarget(target);
    // When assert is compiled out, an object without the protocol is skipped rather than added.
    assert(interruptTarget && "addAudioInterruptTarget: target does not handle mute and enable");
    if (!interruptTarget) return;
    interruptTarget->setMute(mute_);
    interruptTarget->setEnabled(enabled_);
    children_->addObject(target);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(engine2d::CCObject* target) {
    children_->removeObject(target);
}

void CDAudioInterruptTargetGroup::setMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    for (engine2d::CCObject* child : *children_) asTarget(child)->setMute(mute);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    for (engine2d::CCObject* child : *children_) asTarget(child)->setEnabled(enabled);
}

}  // namespace audio2d
