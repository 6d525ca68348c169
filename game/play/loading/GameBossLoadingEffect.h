#pragma once

#include "engine/extension/armature/CCArmatureAnimation.h"
#include "game/play/effects/GameCommonEffect.h"

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

// The versus intro: two character portraits facing each other on name plates, then the
// crossed spatulas, the writing and the fire in sequence. Reports nothing; its owner removes
// it.
class GameBossLoadingEffect : public GameCommonEffect {
public:
    // Character ids 1-11 of the table. With the flag the left plate shows the player's name
    // instead of the left character's. Autoreleased.
    static GameBossLoadingEffect* create(int leftCharacter, int rightCharacter, bool playerName);

    bool init() override;  // characters 0 and 1, no player name
    virtual bool init(int leftCharacter, int rightCharacter, bool playerName);
    void update(float dt) override;

private:
    engine2d::extension::CCArmature* loadPiece(const char* name);
    engine2d::CCSprite* addHolder(const engine2d::CCPoint& at, int character, float side);
    void addNamePlate(const engine2d::CCPoint& at, const std::string& name);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    int phase_ = 0;        // 0 and 1 short pauses, 2 the spatulas running
    float clock_ = 0.0f;   // seconds in the phase
    bool playerName_ = false;
    // Children; null when their armature is missing.
    engine2d::extension::CCArmature* spatula_ = nullptr;
    engine2d::extension::CCArmature* writing_ = nullptr;
    engine2d::extension::CCArmature* fire_ = nullptr;
    engine2d::CCSprite* leftHolder_ = nullptr;
    engine2d::CCSprite* rightHolder_ = nullptr;
};

}  // namespace Brivel
