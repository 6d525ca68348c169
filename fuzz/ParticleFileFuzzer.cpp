#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/graphics/CCParticleSystem.h"
#include "engine/graphics/CCTextureCache.h"

namespace brivelfuzz {

// The bytes as a particle file (its embedded image included), then a second of emission.
int fuzzParticleFile(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    FuzzSession::writeArchive("effect.plist", data, size);
    auto* system = new engine2d::CCParticleSystem();
    if (system->initWithFile("effect.plist")) {
        for (int step = 0; step < 4; ++step) system->update(0.25f);
    }
    system->release();
    engine2d::CCTextureCache::purgeSharedTextureCache();
    return 0;
}

}  // namespace brivelfuzz
