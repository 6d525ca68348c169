/*
 * Rejects every ETC texture file and loads nothing, logging a warning that names the file.
 */
#include "engine/graphics/CCTextureETC.h"

#include "engine/base/CCLog.h"

namespace engine2d {

bool CCTextureETC::initWithFile(const char* path) {
    ccLog(LogLevel::Warning, "texture", "cannot load '%s': ETC textures are not supported", path != nullptr ? path : "");
    return false;
}

}  // namespace engine2d
