#pragma once

namespace Brivel {

// Told when the player closes a mission board (not owned by the board).
class MissionFrameDelegate {
public:
    virtual ~MissionFrameDelegate() = default;
    virtual void onMissionFrameClosed() = 0;
};

}  // namespace Brivel
