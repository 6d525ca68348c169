/*
 * Maps the design resolution onto the pixel surface, and platform touches onto CCTouch objects.
 * setDesignResolutionSize derives the two scales and a centred viewport rect, then gives the
 * design size to the director. The viewport, scissor and touch conversions all use these values to
 * convert between points and pixels. Touches live in five file-scope slots, a bitmask of used
 * slots, and a dictionary from platform id to slot index. Begin fills a slot and move updates it;
 * end and cancel empty their slots and pass the touches to the delegate.
 */
#include "engine/core/CCEGLViewProtocol.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine2d {

namespace {

constexpr int kMaxTouches = 5;

// Touches down, shared by the whole program: each slot owns one reference to its touch.
CCTouch* g_touches[kMaxTouches] = {};
unsigned int g_slotsInUse = 0;  // bit i: slot i holds a touch
CCDictionary g_slotOfTouchId;   // platform touch id -> CCInteger slot index

// Scans from slot 0, so the lowest freed slot is reused first; -1 means all five are taken.
int lowestFreeSlot() {
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        if ((g_slotsInUse & (1u << slot)) == 0) return slot;
    }
    return -1;
}

// The slot of a platform touch id, or -1 when the id is not down.
int slotOfTouchId(int id) {
    auto* slot = static_cast<CCInteger*>(g_slotOfTouchId.objectForKey(id));
    return slot ? slot->getValue() : -1;
}

}  // namespace

CCEGLViewProtocol::CCEGLViewProtocol() = default;

CCEGLViewProtocol::~CCEGLViewProtocol() = default;

const CCSize& CCEGLViewProtocol::getFrameSize() const { return m_obScreenSize; }

// Until setDesignResolutionSize runs, the design size equals the frame size and the scales keep
// their values.
void CCEGLViewProtocol::setFrameSize(float width, float height) {
    m_obScreenSize.setSize(width, height);
    m_obDesignResolutionSize.setSize(width, height);
}

CCSize CCEGLViewProtocol::getVisibleSize() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        // Example: screen 1136x640 with design 960x640 gives a common scale of 1136/960 ≈ 1.183,
        // so the visible size is 960x541.
        return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        // In the same example the origin is (0, (640 − 540.8)/2) ≈ (0, 49.6): the hidden strip is
        // split evenly between top and bottom.
        return CCPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    }
    return CCPointZero;
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height,
                                                CCResolutionPolicy policy) {
    // Also guards the divisions below; the view is left unchanged.
    if (width == 0.0f || height == 0.0f) return;

    m_obDesignResolutionSize.setSize(width, height);
    // Example: screen 1136x640 with design 480x320 gives scales 2.367 and 2. Show-all takes 2, so
    // the viewport is 960x640 at x = (1136 − 960)/2 = 88.
    m_fScaleX = m_obScreenSize.width / width;
    m_fScaleY = m_obScreenSize.height / height;
    switch (policy) {
    case kResolutionNoBorder:
        m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
        break;
    case kResolutionShowAll:
        m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
        break;
    // Example: screen 1136x640 with design 480x320 gives scale 2, and the design width becomes
    // ceil(1136/2) = 568.
    case kResolutionFixedHeight:
        m_fScaleX = m_fScaleY;
        m_obDesignResolutionSize.width = std::ceil(m_obScreenSize.width / m_fScaleY);
        break;
    case kResolutionFixedWidth:
        m_fScaleY = m_fScaleX;
        m_obDesignResolutionSize.height = std::ceil(m_obScreenSize.height / m_fScaleX);
        break;
    default:
        break;
    }

    // Centred on the surface: under show-all one pair of borders stays empty, under
    // no-border the area overflows.
    const float viewPortWidth = m_obDesignResolutionSize.width * m_fScaleX;
    const float viewPortHeight = m_obDesignResolutionSize.height * m_fScaleY;
    m_obViewPortRect.setRect((m_obScreenSize.width - viewPortWidth) / 2,
                             (m_obScreenSize.height - viewPortHeight) / 2, viewPortWidth,
                             viewPortHeight);
    m_eResolutionPolicy = policy;

    // The director's window takes the design size before its stats labels and GL defaults are
    // rebuilt.
    CCDirector* director = CCDirector::sharedDirector();
    director->setWinSizeInPoints(m_obDesignResolutionSize);
    director->createStatsLabel();
    director->setGLDefaultValues();
}

const CCSize& CCEGLViewProtocol::getDesignResolutionSize() const {
    return m_obDesignResolutionSize;
}

void CCEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate) { m_pDelegate = delegate; }

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
    // Points are scaled, then offset by the viewport origin, and truncated to integers. In the
    // show-all example, x = 10 becomes 10*2 + 88 = 108.
    glViewport(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
               static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y),
               static_cast<GLsizei>(w * m_fScaleX), static_cast<GLsizei>(h * m_fScaleY));
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
    ccGLScissor(static_cast<GLint>(x * m_fScaleX + m_obViewPortRect.origin.x),
                static_cast<GLint>(y * m_fScaleY + m_obViewPortRect.origin.y),
                static_cast<GLsizei>(w * m_fScaleX), static_cast<GLsizei>(h * m_fScaleY));
}

bool CCEGLViewProtocol::isScissorEnabled() { return ccGLGetScissorState().enabled; }

CCRect CCEGLViewProtocol::getScissorRect() {
    const auto& box = ccGLGetScissorState().box;
    // The inverse of setScissorInPoints, reading the scissor box from the GL state cache.
    return CCRect((static_cast<float>(box[0]) - m_obViewPortRect.origin.x) / m_fScaleX,
                  (static_cast<float>(box[1]) - m_obViewPortRect.origin.y) / m_fScaleY,
                  static_cast<float>(box[2]) / m_fScaleX, static_cast<float>(box[3]) / m_fScaleY);
}

void CCEGLViewProtocol::setViewName(const char* name) {
    // The previous name is kept.
    if (name == nullptr || name[0] == '\0') return;
    // One byte stays for the terminator, so a long name is cut rather than left unterminated.
    std::strncpy(m_szViewName, name, kViewNameSize - 1);
    m_szViewName[kViewNameSize - 1] = '\0';
}

void CCEGLViewProtocol::handleTouchesBegin(int num, const int ids[], const float xs[],
                                           const float ys[]) {
    CCSet* set = new CCSet();
    for (int i = 0; i < num; ++i) {
        // An id already down is skipped, so a repeated begin does not take a second slot.
        if (slotOfTouchId(ids[i]) >= 0) continue;
        // A finger beyond the fifth is ignored for its whole life: its later phases find no id.
        const int slot = lowestFreeSlot();
        if (slot < 0) continue;

        g_slotsInUse |= 1u << slot;
        CCTouch* touch = new CCTouch();
        g_touches[slot] = touch;
        // The touch's id is its slot, not the platform id. The position is the pixel minus the
        // viewport origin, divided by the scale; in the show-all example, pixel x 108 gives (108 −
        // 88)/2 = 10.
        touch->setTouchInfo(slot, (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX,
                            (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY);
        auto* slotIndex = new CCInteger(slot);
        g_slotOfTouchId.setObject(slotIndex, ids[i]);
        slotIndex->release();
        set->addObject(touch);
    }
    // The delegate hears only about touches placed by this call, and only if there is at least
    // one.
    if (set->count() > 0 && m_pDelegate) m_pDelegate->touchesBegan(set, nullptr);
    set->release();
}

void CCEGLViewProtocol::handleTouchesMove(int num, const int ids[], const float xs[],
                                          const float ys[]) {
    CCSet* set = new CCSet();
    for (int i = 0; i < num; ++i) {
        const int slot = slotOfTouchId(ids[i]);
        if (slot < 0) continue;
        CCTouch* touch = g_touches[slot];
        // A mapped slot found empty ends the whole call, so no touch of this batch is reported.
        if (touch == nullptr) {
            set->release();
            return;
        }
        touch->setTouchInfo(slot, (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX,
                            (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY);
        set->addObject(touch);
    }
    if (set->count() > 0 && m_pDelegate) m_pDelegate->touchesMoved(set, nullptr);
    set->release();
}

void CCEGLViewProtocol::getSetOfTouchesEndOrCancel(CCSet& set, int num, const int ids[],
                                                   const float xs[], const float ys[]) {
    for (int i = 0; i < num; ++i) {
        const int slot = slotOfTouchId(ids[i]);
        if (slot < 0) continue;
        CCTouch* touch = g_touches[slot];
        // An empty slot stops the scan, and any later ids in this batch stay down.
        if (touch == nullptr) return;

        touch->setTouchInfo(slot, (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX,
                            (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY);
        set.addObject(touch);  // the set now holds the last reference
        touch->release();
        // The slot, its bit and the id mapping are cleared together, so a later begin can reuse
        // the slot and the id.
        g_touches[slot] = nullptr;
        g_slotsInUse &= ~(1u << slot);
        g_slotOfTouchId.removeObjectForKey(ids[i]);
    }
}

void CCEGLViewProtocol::handleTouchesEnd(int num, const int ids[], const float xs[],
                                         const float ys[]) {
    CCSet* set = new CCSet();
    getSetOfTouchesEndOrCancel(*set, num, ids, xs, ys);
    // Unlike begin and move, the delegate is called even when the set is empty.
    if (m_pDelegate) m_pDelegate->touchesEnded(set, nullptr);
    set->release();
}

void CCEGLViewProtocol::handleTouchesCancel(int num, const int ids[], const float xs[],
                                            const float ys[]) {
    CCSet* set = new CCSet();
    getSetOfTouchesEndOrCancel(*set, num, ids, xs, ys);
    if (m_pDelegate) m_pDelegate->touchesCancelled(set, nullptr);
    set->release();
}

}  // namespace engine2d
