#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

namespace engine2d {

class CCAnimation;
class CCDictionary;

// The process-wide name-to-animation store. Nothing adds animations, so lookups find nothing.
class CCAnimationCache : public CCObject {
public:
    static CCAnimationCache* sharedAnimationCache();  // created on first use
    static void purgeSharedAnimationCache();

    CCAnimationCache();
    ~CCAnimationCache() override;

    CCAnimation* getAnimationByName(const char* name) const;  // null when unknown

private:
    CCRetained<CCDictionary> m_pAnimations;  // name -> CCAnimation
};

}  // namespace engine2d
