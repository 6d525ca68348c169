#pragma once

// A delegate that keeps, in order, the names the effects report when they finish.

#include "game/play/effects/GameEffectDelegate.h"

#include <string>
#include <vector>

namespace playtest {

class EndRecorder : public Brivel::GameEffectDelegate {
public:
    void onEffectFinished(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

}  // namespace playtest
