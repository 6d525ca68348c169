#pragma once

#include "engine/base/CCRetained.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/TalkFrameDelegate.h"

#include <vector>

namespace engine2d {
class CCNode;
}

namespace Brivel {

class TalkFrame;

// The guide talks of the screens: keeps the step lists of the guide-talk file, which the talk
// library appends while it reads, and shows one guide dialogue at a time in a dimmed talk frame
// on a layer the screen gives. Main thread only.
//
// A screen adds its own layer, calls showTalk, then advanceTalk at once to open the first line
// and again on each tap; when advanceTalk answers true the talk is over and the screen removes
// its layer.
//
// The functions that need the talk frame's own code (showTalk, advanceTalk, frame) are built with
// it, in the game's UI library; the rest handles the frame as a plain node.
class GuideManager : public TalkFrameDelegate {
public:
    static GuideManager* sharedGuideManager();  // made on first use
    // A frame still on show is stopped where it is and left to its layer.
    static void purgeGuideManager();

    ~GuideManager() override;
    GuideManager(const GuideManager&) = delete;
    GuideManager& operator=(const GuideManager&) = delete;

    // The guide file's step groups, in file order (TalkLibrary::guideStepGroups).
    void setStepGroups(std::vector<GuideStepGroup> groups);
    const std::vector<GuideStepGroup>& stepGroups() const { return stepGroups_; }

    // Puts a dimmed frame of the guide dialogue under (big level, level, position) on the host
    // layer (z-order 0), the first line not yet open; false, with no frame, when there is no such
    // dialogue. A frame shown before stays on its layer and no longer reports to the manager.
    bool showTalk(int bigLevel, int level, int position, engine2d::CCNode* hostLayer);
    // Relays a tap to the frame; true when there is no frame or all its lines have been shown.
    bool advanceTalk();
    // The frame's last line has closed: it leaves its layer.
    void onTalkFinished() override;

    // The frame on show, or null. The manager holds a reference to it, so a frame whose layer
    // went first is never reached through a stale pointer.
    TalkFrame* frame() const;
    int bigLevel() const { return bigLevel_; }
    int level() const { return level_; }
    int position() const { return position_; }
    engine2d::CCNode* hostLayer() const { return hostLayer_; }

private:
    GuideManager() = default;
    int bigLevel_ = 0;
    int level_ = 0;
    int position_ = 0;
    engine2d::CCNode* hostLayer_ = nullptr;  // not owned
    std::vector<GuideStepGroup> stepGroups_;
    engine2d::CCRetained<engine2d::CCNode> frame_;  // the talk frame on show
};

}  // namespace Brivel
