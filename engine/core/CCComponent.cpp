/*
 * The attach and detach hooks do nothing by default; subclasses override them.
 */
#include "engine/core/CCComponent.h"

namespace engine2d {

void CCComponent::onEnter() {}
void CCComponent::onExit() {}

}  // namespace engine2d
