#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d {
class CCSprite;
}

namespace Brivel {

class GameWorld;
class ObjectInfo;

// Where a placed object stands: lying on the board to be found, or spent (tapped and paid for)
// while an animation takes it off the board, after which the world removes it.
enum class ObjectPhase {
    kLying,
    kVanishing,  // found, or kept spent by a saved round until it resumes
    kOpening,    // a chest: its prize given as it was tapped
    kCovered,    // a bomb or an obstacle: hidden under its drop until the drop fades
};

// One object lying on the playfield of a round: its sprite, its cells, its fitted size, rotation
// and mirroring; it reacts to presses and taps and wobbles when the field is shaken. The world
// owns and deletes it; the sprite belongs to the world's board.
class PlacedObject {
public:
    PlacedObject(GameWorld* world, const ObjectInfo* record, const engine2d::CCPoint& home,
                 const engine2d::CCSize& box, float rotation, bool mirrored);
    // Leaves the world's locked objects.
    ~PlacedObject();
    PlacedObject(const PlacedObject&) = delete;
    PlacedObject& operator=(const PlacedObject&) = delete;

    // Makes the sprite, fitted to the object's box; the world adds it to its board. The sprite
    // stays null when the picture is missing.
    void createSprite();
    void press();
    void release();
    void onCorrectTap();
    void onWrongTap();
    void onSpecialTap();
    // The disappearing of a found object; the world removes it at the end.
    void vanish();
    // A wobble: ignored while one runs.
    void shake(const engine2d::CCPoint& direction, float speed, float delay);
    void update(float dt);
    // The prize of a treasure box: 0 coins, 1 time, 2 obstacle, 3 bomb.
    int rollBoxPrize() const;

    int cell = 0;
    int widthCells = 0;
    int heightCells = 0;
    engine2d::CCSprite* sprite = nullptr;  // not retained; a child of the board
    GameWorld* world = nullptr;            // not owned
    float rotation = 0.0f;                 // degrees
    bool mirrored = false;
    engine2d::CCPoint home;
    engine2d::CCSize fittedSize;
    const ObjectInfo* record = nullptr;    // not owned
    engine2d::CCSize spriteSize;           // the texture rectangle
    ObjectPhase phase = ObjectPhase::kLying;
    // Tapped, paid and on its way off the board: a kept round holds it as gone.
    bool isSpent() const { return phase != ObjectPhase::kLying; }
    bool shaking = false;
    float shakeDelay = 0.0f;
    float shakeSpeed = 0.0f;
    float shakeTravel = 0.0f;
    float shakeLimit = 0.0f;
    engine2d::CCPoint shakeDirection{1.0f, 0.0f};

private:
    void setScales(float factor);
};

}  // namespace Brivel
