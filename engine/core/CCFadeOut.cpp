/*
 * Fade-out action. Each update sets 255 times (1 - progress) as the opacity of a target that
 * implements the colour protocol. Reverse gives a fade-in of the same duration.
 */
#include "engine/core/CCFadeOut.h"

#include "engine/core/CCFadeIn.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCProtocols.h"

#include <algorithm>

namespace engine2d {

namespace {

// 255 * (1 - progress) truncated; an ease may push progress outside 0-1, so the result
// saturates instead of wrapping.
std::uint8_t fadeOutOpacityAt(float progress) {
    // Example: progress 0.5 gives 127.5, which becomes 127. Progress 1.25 from an elastic ease
    // gives -63.75, which is clamped to 0 rather than converted out of range.
    return static_cast<std::uint8_t>(std::clamp(255.0f * (1.0f - progress), 0.0f, 255.0f));
}

}  // namespace

CCFadeOut* CCFadeOut::create(float duration) {
    return ccCreateWith(new CCFadeOut(), [&](CCFadeOut* f) { return f->initWithDuration(duration); });
}

CCObject* CCFadeOut::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCFadeOut*>(zone->m_pCopyObject) : new CCFadeOut();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    return copy;
}

void CCFadeOut::update(float t) {
    // A target without the colour protocol is skipped silently on every frame.
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) rgba->setOpacity(fadeOutOpacityAt(t));
}

// Only the duration carries over to the fade-in.
CCActionInterval* CCFadeOut::reverse() { return CCFadeIn::create(m_fDuration); }

}  // namespace engine2d
