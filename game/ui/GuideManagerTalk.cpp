// The guide manager's talk functions, built here with the talk frame they show.

#include "engine/core/CCNode.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/TalkInfo.h"
#include "game/foundation/TalkLibrary.h"
#include "game/ui/TalkFrame.h"

#include <cassert>

namespace Brivel {

bool GuideManager::showTalk(int bigLevel, int level, int position, engine2d::CCNode* hostLayer) {
    assert(hostLayer);
    bigLevel_ = bigLevel;
    level_ = level;
    position_ = position;
    hostLayer_ = hostLayer;

    const TalkLibrary* library = TalkLibrary::sharedLibrary();
    const TalkInfo* talk = library ? library->findGuideTalk(bigLevel, level, position, false) : nullptr;
    TalkFrame* frame = talk ? TalkFrame::createWithTalk(talk, true) : nullptr;
    replaceFrame(frame);
    if (!frame) return false;
    frame->delegate = this;
    hostLayer->addChild(frame, 0);
    return true;
}

bool GuideManager::advanceTalk() {
    if (!frame_) return true;
    if (frame_->lineIndex >= static_cast<int>(frame_->talk->lines.size())) return true;
    frame_->showNextLine();
    return false;
}

}  // namespace Brivel
