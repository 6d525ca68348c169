#include "game/foundation/GuideManager.h"

#include <memory>
#include <utility>

namespace Brivel {
namespace {

std::unique_ptr<GuideManager> gManager;

}  // namespace

GuideManager* GuideManager::sharedGuideManager() {
    if (!gManager) gManager.reset(new GuideManager());
    return gManager.get();
}

void GuideManager::purgeGuideManager() { gManager.reset(); }

void GuideManager::appendStepGroup(GuideStepGroup group) { stepGroups_.push_back(std::move(group)); }

}  // namespace Brivel
