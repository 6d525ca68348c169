#include "game/foundation/GuideManager.h"

// Only the frame's node and delegate parts are used here; its code lives in the UI library.
#include "game/ui/TalkFrame.h"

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

GuideManager::~GuideManager() { replaceFrame(nullptr); }

void GuideManager::appendStepGroup(GuideStepGroup group) { stepGroups_.push_back(std::move(group)); }

void GuideManager::onTalkFinished() {
    if (!frame_) return;
    frame_->removeFromParentAndCleanup(true);
    replaceFrame(nullptr);
}

void GuideManager::replaceFrame(TalkFrame* frame) {
    if (frame) frame->retain();
    if (frame_) {
        if (frame_->delegate == this) frame_->delegate = nullptr;
        frame_->release();
    }
    frame_ = frame;
}

}  // namespace Brivel
