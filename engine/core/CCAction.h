#pragma once

#include "engine/base/CCObject.h"

namespace engine2d {

class CCNode;

// Something that changes a node over time. The action manager starts it on a node, steps it
// once per frame until isDone, then stops it.
class CCAction : public CCObject {
public:
    CCAction() = default;

    // Copies the tag; a derived class passes its own new object in the zone.
    CCObject* copyWithZone(CCZone* zone) override;
    // progress 0-1 (not seconds); interval actions turn step() into update() calls.
    void update(float progress) override { (void)progress; }

    virtual bool isDone() { return true; }
    virtual void startWithTarget(CCNode* target);
    virtual void stop() { m_pTarget = nullptr; }  // the start target stays
    virtual void step(float dt) { (void)dt; }     // dt: seconds of this frame

    CCNode* getTarget() const { return m_pTarget; }
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }  // last started on; kept after stop
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    CCNode* m_pOriginalTarget = nullptr;  // not retained
    CCNode* m_pTarget = nullptr;          // not retained; null while stopped
    int m_nTag = -1;                      // stored only
};

}  // namespace engine2d
