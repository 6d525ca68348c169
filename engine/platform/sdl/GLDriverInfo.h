#pragma once

#include "engine/base/CCConfiguration.h"

namespace engine2d::platform {

// What the current GL context's driver reports, for CCConfiguration::gatherGPUInfo.
CCConfiguration::GPUInfo queryGLDriver();

}  // namespace engine2d::platform
