#pragma once

#include <string>

namespace Brivel {

// Told when an effect has played to its end; the name says which effect. Not owned by the
// effect that calls it.
class GameEffectDelegate {
public:
    virtual ~GameEffectDelegate() = default;
    virtual void onEffectFinished(const std::string& name) = 0;
};

}  // namespace Brivel
