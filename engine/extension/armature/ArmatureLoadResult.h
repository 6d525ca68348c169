#pragma once

#include "engine/extension/armature/ArmatureLoadRequest.h"

#include <memory>

namespace engine2d::extension {

// A request the loader thread has read, on its way back to the main thread. The records and
// sprite-sheet stems it produced are in the request's read state.
struct ArmatureLoadResult {
    std::unique_ptr<ArmatureLoadRequest> request;
    bool succeeded = false;  // false: the file was missing or did not parse; nothing to store
};

}  // namespace engine2d::extension
