#include "game/foundation/GuideManager.h"

#include "engine/core/CCNode.h"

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

GuideManager::~GuideManager() {
    // Stopped, the frame can no longer end its talk and report to a manager that is gone.
    if (frame_) frame_->unscheduleUpdate();
}

void GuideManager::setStepGroups(std::vector<GuideStepGroup> groups) { stepGroups_ = std::move(groups); }

void GuideManager::onTalkFinished() {
    if (!frame_) return;
    frame_->removeFromParentAndCleanup(true);
    frame_.reset();
}

}  // namespace Brivel
