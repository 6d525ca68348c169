/*
 * Defines the request's defaulted destructor out of line.
 */
#include "engine/extension/armature/ArmatureLoadRequest.h"

namespace engine2d::extension {

ArmatureLoadRequest::~ArmatureLoadRequest() = default;

}  // namespace engine2d::extension
