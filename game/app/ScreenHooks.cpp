#include "game/app/ScreenHooks.h"

#include "game/foundation/LocaleTable.h"
#include "game/screens/AlertViewUI.h"
#include "game/screens/MissionFrame.h"
#include "game/screens/NotifyAlert.h"

namespace Brivel {

void ScreenHooks::showNotice(const std::string& title, const std::string& message, int fontSize) {
    AlertViewUI::showNotice(LocaleTable::sharedLocaleTable()->localize(title).c_str(), message.c_str(), fontSize);
}

engine2d::CCNode* ScreenHooks::createMissionNotice(const std::string& title) { return NotifyAlert::create(title); }

MissionFrame* ScreenHooks::openMissionFrame(engine2d::CCNode* parent, int zOrder, int missionId, bool finished,
                                            MissionFrameDelegate* delegate) {
    MissionFrame* frame = parent ? MissionFrame::create(missionId, finished) : nullptr;
    if (!frame) return nullptr;
    frame->delegate = delegate;
    parent->addChild(frame, zOrder);
    if (finished) frame->playStamp();
    return frame;
}

namespace {

ScreenHooks gScreenHooks;

}  // namespace

void installScreenHooks() { GameHooks::install(&gScreenHooks); }

void removeScreenHooks() { GameHooks::install(nullptr); }

}  // namespace Brivel
