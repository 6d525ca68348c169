#pragma once

#include "engine/core/CCDirector.h"

namespace engine2d {

// Pixels per point of the shared director.
inline float ccContentScaleFactor() { return CCDirector::sharedDirector()->getContentScaleFactor(); }

}  // namespace engine2d
