#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCLayer.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace engine2d {
class CCNode;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

class MissionFrameDelegate;
struct MissionInfo;

// The mission board over a dimmed screen. Offered ("receive"): it slides in from the left, rests
// in the middle, and on its button slides on to the right and tells its owner once it has left.
// Finished ("complete"): it stands in the middle with a stamp and the rewards the mission paid as
// it finished; its button empties the board and tells the owner, at once or, when it opens the
// level-up their experience owes, once that has closed. Main thread only.
class MissionFrame : public engine2d::CCLayer, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    static constexpr float kSlideSpeed = 1000;  // points a second
    static constexpr int kDimOpacity = 180;
    static constexpr int kDimStep = 10;  // a frame
    static constexpr float kBoardScale = 1.2f;

    // Autoreleased; null when the mission has no template or the layer's init fails.
    static MissionFrame* create(int missionId, bool finished);

    void update(float dt) override;
    virtual bool initWithMission(int missionId, bool isFinished);

    // Stamps a finished board.
    void playStamp();
    void onButtonClicked(engine2d::CCObject* sender);
    void onStampMovementEvent(engine2d::extension::CCArmature* armature,
                              engine2d::extension::MovementEventType eventType, const char* movementName);

    engine2d::CCNode* dimLayer = nullptr;
    int dimOpacity = 0;  // 0-180
    engine2d::extension::CCArmature* stamp = nullptr;
    const MissionInfo* mission = nullptr;  // the mission manager's
    bool finished = false;
    MissionFrameDelegate* delegate = nullptr;  // not owned
    engine2d::CCPoint boardPos;
    bool closing = false;
    engine2d::CCNode* board = nullptr;

private:
    void addButton(float bw, float bh);
    void addTexts(float bw, float bh);
    void addRewardRows(float bw, float bh);
    // The player level the rewards show at: the one a finished mission was paid at.
    int rewardLevel() const;
    // True when it opened the level-up, which tells the owner as it closes.
    bool openOwedLevelUp();
    void tellDelegate();
};

}  // namespace Brivel
