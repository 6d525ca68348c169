#pragma once

namespace Brivel {

// Told when a mission frame shown at the end of a round has been closed.
class MissionFrameDelegate {
public:
    virtual ~MissionFrameDelegate() = default;
    virtual void onMissionFrameClosed() = 0;
};

}  // namespace Brivel
