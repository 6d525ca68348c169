#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "game/foundation/PlayModes.h"
#include "game/play/effects/GameCommonEffect.h"

#include <array>
#include <string>

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

class LabelTTF16Bit;

// The board the loading layer shows before a round: the first targets' names on its plates,
// then, on request, the 3-2-1 count while the board leaves. It reports
// "GameReadyCountEffectEnd" when the board has left and "GameReadyCountEffectBoundence" when
// the round may start; its owner removes it.
class GameReadyCountEffect : public GameCommonEffect {
public:
    static constexpr const char* kBoundenceReport = "GameReadyCountEffectBoundence";

    // Play mode story, boss level or endless (ordinary board), guided, versus or HUD-only (story
    // board), coin level (coin board); another mode makes no board. Autoreleased.
    static GameReadyCountEffect* create(int mode);

    using GameCommonEffect::init;
    virtual bool init(int mode);
    void update(float dt) override;

    // Each non-empty name goes to its plate; a first name alone goes to the middle plate. The
    // ordinary board enters now (the others entered at creation).
    void setTargetNames(const std::string& first, const std::string& second, const std::string& third);
    // The count plays while the board leaves.
    void startCount();

private:
    enum class Group { kNone, kOrdinary, kStories, kGold };

    void buildOrdinaryBoard();
    void buildGoldBoard();
    void buildStoriesBoard();
    void addLight(bool visible);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
    // A report comes last: the owner may remove the effect when it hears it.
    void handleOrdinary(const std::string& movement);
    void handleStories(const std::string& movement);
    void handleGold(const std::string& movement);
    void report(const char* name);
    void playCountSound();
    Group group() const;

    int mode_ = kStoryMode;
    engine2d::extension::CCArmature* count_ = nullptr;  // child; "Ani_common321"
    engine2d::extension::CCArmature* board_ = nullptr;  // child; by mode
    std::array<LabelTTF16Bit*, 3> plates_{};            // children; any may be null
    engine2d::CCSprite* light_ = nullptr;               // child in the coin and boss levels
};

}  // namespace Brivel
