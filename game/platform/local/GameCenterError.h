#pragma once

#include <string>

namespace Brivel::local {

// An error the local Game Center hands to a completion handler, as the platform's would.
struct GameCenterError {
    int code;
    std::string description;
};

}  // namespace Brivel::local
