#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/audio/CDAudioFileData.h"

#include <string>

namespace brivelfuzz {

// The bytes as a wave file, read as it is; a success holds whole frames.
int fuzzWav(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    const std::string path = FuzzSession::writeDataFile("sound.wav", data, size);
    const auto sound = audio2d::CDLoadPcmFileData(path);
    if (sound && sound->bytes.empty()) __builtin_trap();
    return 0;
}

}  // namespace brivelfuzz
