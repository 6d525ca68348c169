#pragma once

namespace Brivel {

// Told by a talk frame when its dialogue is over; removes or hides the frame.
class TalkFrameDelegate {
public:
    virtual ~TalkFrameDelegate() = default;
    virtual void onTalkFinished() = 0;
};

}  // namespace Brivel
