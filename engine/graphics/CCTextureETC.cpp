#include "engine/graphics/CCTextureETC.h"

namespace engine2d {

bool CCTextureETC::initWithFile(const char*) { return false; }

}  // namespace engine2d
