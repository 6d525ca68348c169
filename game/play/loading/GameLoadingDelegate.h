#pragma once

namespace Brivel {

// Told by the loading layer when its ready count has finished and the round may start. Not
// owned by the layer.
class GameLoadingDelegate {
public:
    virtual ~GameLoadingDelegate() = default;
    virtual void onLoadingFinished() = 0;
};

}  // namespace Brivel
