#include "engine/extension/armature/ArmatureLoadRequest.h"

namespace engine2d::extension {

ArmatureLoadRequest::~ArmatureLoadRequest() {
    if (target) target->release();
}

}  // namespace engine2d::extension
