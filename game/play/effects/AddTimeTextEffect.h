#pragma once

#include "game/play/effects/BaseTextEffect.h"

namespace Brivel {

// The clock item's answer over the board, riding on bone "1" beside the armature's clock: the
// time it added ("+20S"), or that the clock is full and took nothing.
class AddTimeTextEffect : public BaseTextEffect {
public:
    // Key of the full clock's word in the locale table.
    static constexpr const char* kFullTextKey = "time skill item full";

    // Autoreleased.
    static AddTimeTextEffect* create(const engine2d::CCPoint& position, int seconds);
    static AddTimeTextEffect* createFull(const engine2d::CCPoint& position);

    void update(float dt) override;

private:
    bool initWith(const engine2d::CCPoint& position, int seconds);
    bool initFull(const engine2d::CCPoint& position);
    bool initArmatureAt(const engine2d::CCPoint& position);

    engine2d::CCNode* text_ = nullptr;  // child of the armature, or null
};

}  // namespace Brivel
