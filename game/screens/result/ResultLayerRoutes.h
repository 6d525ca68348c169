#pragma once

// The modules the result screen opens over itself that are built apart from it: each is reached
// through one function here.

#include "game/foundation/GuideStep.h"

namespace Brivel {

class ResultLayer;

// Modules over the result, as the result screen shows them.
void openLevelUpModule();                 // stacking
void openStageClearModule(int starTotal);  // replacing
// The shop in replacing mode: on its item tab moved down by the scroll when itemTab is set, with
// its guide when guide is set.
void openShop(bool itemTab, float scroll, bool guide);
// The player panel in replacing mode, running the guide first.
void openPlayerPanel(PanelGuide guide);
// The gambling screen over the result (z-order 4).
void openGamblingScreen(ResultLayer* result);


}  // namespace Brivel
