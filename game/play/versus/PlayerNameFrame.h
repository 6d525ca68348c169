#pragma once

#include "engine/core/CCLayer.h"

#include <string>

namespace Brivel {

// One player's portrait and name on the two-player intro's middle panel. The frame stays at the
// origin; its portrait and name stand at absolute positions around the point it is given.
class PlayerNameFrame : public engine2d::CCLayer {
public:
    // Autoreleased, or null.
    static PlayerNameFrame* create(const std::string& name, int character, const engine2d::CCPoint& position,
                                   bool labelBelow);

    using engine2d::CCLayer::init;
    virtual bool init(const std::string& name, int character, const engine2d::CCPoint& position, bool labelBelow);
};

}  // namespace Brivel
