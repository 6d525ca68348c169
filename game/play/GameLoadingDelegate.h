#pragma once

namespace Brivel {

// Told by the loading layer when its 3-2-1 count has ended and the round may start.
class GameLoadingDelegate {
public:
    virtual ~GameLoadingDelegate() = default;
    virtual void onLoadingFinished() = 0;
};

}  // namespace Brivel
