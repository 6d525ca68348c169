// The guide manager's functions that need the talk frame's own code.

#include "engine/core/CCNode.h"
#include "game/foundation/GuideManager.h"
#include "game/foundation/TalkInfo.h"
#include "game/foundation/TalkLibrary.h"
#include "game/ui/TalkFrame.h"

#include <cassert>

namespace Brivel {

// showTalk stores only TalkFrame objects in frame_, which the cast relies on.
TalkFrame* GuideManager::frame() const { return static_cast<TalkFrame*>(frame_.get()); }

bool GuideManager::showTalk(int bigLevel, int level, int position, engine2d::CCNode* hostLayer) {
    assert(hostLayer && "GuideManager::showTalk: the screen must pass the layer the talk frame goes on");
    bigLevel_ = bigLevel;
    level_ = level;
    position_ = position;
    hostLayer_ = hostLayer;

    // The frame being replaced stops calling back this manager, unless its delegate was already
    // set to something else.
    if (TalkFrame* older = frame(); older && older->delegate == this) older->delegate = nullptr;
    const TalkLibrary* library = TalkLibrary::sharedLibrary();
    const TalkInfo* talk = library ? library->findGuideTalk(bigLevel, level, position, false) : nullptr;
    TalkFrame* shown = talk ? TalkFrame::createWithTalk(talk, true) : nullptr;
    // Reset even on failure, so a missing library, talk or frame leaves no stale frame while the
    // new position is still recorded.
    frame_.reset(shown);
    if (!shown) return false;
    shown->delegate = this;
    hostLayer->addChild(shown, 0);
    return true;
}

bool GuideManager::advanceTalk() {
    TalkFrame* shown = frame();
    if (!shown) return true;
    // True once every line is shown: with 3 lines, lineIndex 3 ends the talk; an absent frame also
    // counts as ended.
    if (shown->lineIndex >= static_cast<int>(shown->talk->lines.size())) return true;
    shown->showNextLine();
    return false;
}

}  // namespace Brivel
