#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace brivelfuzz {
namespace {

using Brivel::PlayerRecordFile;

// Two mission templates, so that active missions of the file have something to match.
constexpr const char* kMissions =
    "missionID 3 talkId coin paramBase 10 ParamFlag 1 title Coins description Get_%d\n"
    "missionID 7 talkId item paramBase 2 ParamFlag 1 title Buy description Buy_%d\nEnd\n";

bool sameBytes(const Brivel::Protocol::ByteBuffer& a, const Brivel::Protocol::ByteBuffer& b) {
    return a.length() == b.length() && (a.length() == 0 || std::memcmp(a.data(), b.data(), a.length()) == 0);
}

}  // namespace

// The bytes as the profile "player.rd", loaded as the game does at start-up; then the profile
// as saved must read back whole and give the same file again. Saved and removed at the end.
int fuzzPlayerProfile(const std::uint8_t* data, std::size_t size) {
    using namespace Brivel;
    const FuzzSession session;
    FuzzSession::removeProfileFiles();
    {
        std::ofstream out(engine2d::getDocumentsFilePath(PlayerRecordFile::kSaveFileName),
                          std::ios::binary | std::ios::trunc);
        const std::string bytes = inputText(data, size);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    MissionManager::createSharedManager();
    MissionManager::sharedManager()->loadMissionText(kMissions);
    PlayerRecordManager::createSharedManager();
    PlayerRecord& record = PlayerRecordManager::sharedManager()->getPlayerRecord();
    const Protocol::ByteBuffer saved = record.buildSaveBuffer();
    if (!record.readFromBuffer(saved)) __builtin_trap();
    if (!sameBytes(record.buildSaveBuffer(), saved)) __builtin_trap();
    PlayerRecordManager::purgeSharedManager();
    MissionManager::purgeSharedManager();
    FuzzSession::removeProfileFiles();
    return 0;
}

}  // namespace brivelfuzz
