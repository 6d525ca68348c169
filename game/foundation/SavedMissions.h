#pragma once

#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"

#include <vector>

namespace Brivel {

// The missions' section of the profile file: the count and ids of the active missions, then a
// value kept for them. Read apart from applying it, so a profile that ends early changes
// nothing.
struct SavedMissions {
    std::vector<int> ids;
    int savedValue = 0;

    void write(Protocol::ByteBuffer& buffer) const;
    static SavedMissions read(Protocol::ByteReader& reader);  // throws when the reader runs out
};

}  // namespace Brivel
