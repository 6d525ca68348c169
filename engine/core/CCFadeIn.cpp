/*
 * Fade-in action. Each update sets 255 times progress as the opacity of a target that implements
 * the colour protocol. Reverse gives a fade-out of the same duration.
 */
#include "engine/core/CCFadeIn.h"

#include "engine/core/CCFadeOut.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCProtocols.h"

#include <algorithm>

namespace engine2d {

namespace {

// 255 * progress truncated; an ease may push progress outside 0-1, so the result saturates
// instead of wrapping.
std::uint8_t fadeInOpacityAt(float progress) {
    // Clamping before the cast keeps the float-to-byte conversion in range. Progress 0.5 gives
    // 127.5, which becomes 127. An ease's -0.2 gives -51, which becomes 0.
    return static_cast<std::uint8_t>(std::clamp(255.0f * progress, 0.0f, 255.0f));
}

}  // namespace

CCFadeIn* CCFadeIn::create(float duration) {
    return ccCreateWith(new CCFadeIn(), [&](CCFadeIn* f) { return f->initWithDuration(duration); });
}

CCObject* CCFadeIn::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCFadeIn*>(zone->m_pCopyObject) : new CCFadeIn();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    return copy;
}

void CCFadeIn::update(float t) {
    // Targets that are not colour-capable get no update and no error. The opacity is set outright,
    // not blended with the old value.
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) rgba->setOpacity(fadeInOpacityAt(t));
}

// Only the duration carries over; the new fade-out is a fresh action.
CCActionInterval* CCFadeIn::reverse() { return CCFadeOut::create(m_fDuration); }

}  // namespace engine2d
