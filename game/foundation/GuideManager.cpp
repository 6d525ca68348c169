#include "game/foundation/GuideManager.h"

#include "engine/core/CCNode.h"

#include <memory>
#include <utility>

namespace Brivel {
namespace {

std::unique_ptr<GuideManager> gGuideManager;

}  // namespace

GuideManager* GuideManager::sharedGuideManager() {
    if (!gGuideManager) gGuideManager.reset(new GuideManager());
    return gGuideManager.get();
}

void GuideManager::purgeGuideManager() { gGuideManager.reset(); }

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
