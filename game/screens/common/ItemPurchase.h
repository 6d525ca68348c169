#pragma once

#include "game/foundation/PlayerRecord.h"

namespace engine2d {
class CCNode;
}

namespace Brivel {

// An item bought with coins on a screen (the shop's rows, the pause boards): the profile's
// purchase rule, then the screens' purchase sound and, when the purchase finished the
// item-purchase mission, its notice over the screen. False, with nothing played or changed,
// when the coins fall short: the screen answers with its own sound and prompt. The caller saves.
bool buyOnScreen(engine2d::CCNode* screen, const PlayerRecord::ItemPurchase& purchase);

}  // namespace Brivel
