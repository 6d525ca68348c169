#pragma once

#include <string>

namespace Brivel::local {

class LocalMatch;

// The matchmaker screen's callbacks, on the main thread.
class MatchmakerViewDelegate {
public:
    virtual ~MatchmakerViewDelegate() = default;
    virtual void matchmakerWasCancelled() = 0;
    virtual void matchmakerDidFail(const std::string& error) = 0;
    virtual void matchmakerDidFindMatch(LocalMatch* match) = 0;
};

}  // namespace Brivel::local
