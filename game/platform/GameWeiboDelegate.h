#pragma once

#include "game/platform/local/ShareClientDelegate.h"

namespace Brivel {

// The share client's delegate: pays the pending share reward when the share sheet reports a
// share, or tells the player it failed. Made by the first share and kept for the process.
class GameWeiboDelegate : public local::ShareClientDelegate {
public:
    void didFinishShare(const local::ShareResponse& response) override;
};

}  // namespace Brivel
