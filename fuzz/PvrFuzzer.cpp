#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/graphics/CCTexturePVR.h"

namespace brivelfuzz {

// The header and levels of a version 2 or 3 file; uploading them is GL's part.
int fuzzPvr(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    auto* texture = new engine2d::CCTexturePVR();
    if (!texture->unpackPVRv2Data(data, size)) texture->unpackPVRv3Data(data, size);
    texture->release();
    return 0;
}

}  // namespace brivelfuzz
