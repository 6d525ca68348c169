/*
 * Produces seeds from files in the source tree and from player profiles encoded here. Fixture
 * files are read whole from under BRIVEL_SEED_SOURCE_DIR, and content files are cut to their
 * leading whole lines. Profile seeds are built by writing a SavedProfile's sections into a
 * ByteBuffer. That buffer is then either sealed with PlayerRecordFile::encode or passed through
 * encodeSaveData without a trailer. playerProfileSeeds calls std::srand(1) before any encoding, so
 * the codec draws the same key byte on every run.
 */
#include "fuzz/SeedGameFiles.h"

#include "fuzz/SeedEncoders.h"
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/foundation/SaveCodec.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace brivelfuzz {
namespace {

// A file of the source tree; empty when it cannot be read.
Seed sourceFile(const std::string& path) {
    // A stream that fails to open is at its end straight away, which is how an unreadable file
    // becomes the empty seed. No error is reported.
    std::ifstream in(std::string(BRIVEL_SEED_SOURCE_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Seed> sourceFiles(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<Seed> seeds;
    // Seeds follow the order of names. A missing file still adds an empty entry, so the count
    // always equals names.size().
    for (const std::string& name : names) seeds.push_back(sourceFile(folder + "/" + name));
    return seeds;
}

// The whole lines within the first 1200 bytes of a content file: small, and still its format.
Seed contentBeginning(const std::string& name) {
    Seed text = sourceFile("content/" + name);
    constexpr std::size_t kMaxBytes = 1200;
    if (text.size() <= kMaxBytes) return text;
    std::size_t end = kMaxBytes;
    while (end > 0 && text[end - 1] != '\n') --end;
    text.resize(end);
    return text;
}

// Holds only the parts that differ between the two sample profiles. The fixed sections are written
// inline by encodedProfile.
struct SavedProfile {
    std::string name;
    std::vector<std::int32_t> counters;  // section 2: character, level, exp, big level and on
    std::vector<std::int32_t> crowns;
    std::vector<std::pair<std::int32_t, std::int32_t>> skills;  // type, level
    std::vector<std::int32_t> characters;
    std::vector<std::int32_t> missions;  // active mission ids
    std::vector<std::int32_t> bigLevels;
    std::vector<std::pair<std::string, std::string>> texts;
};

// A count-prefixed list: the size as int32, then each value. An empty list is just a zero count.
void appendList(Brivel::Protocol::ByteBuffer& buffer, const std::vector<std::int32_t>& values) {
    buffer.appendInt32(static_cast<std::int32_t>(values.size()));
    for (const std::int32_t value : values) buffer.appendInt32(value);
}

// The sections of a save file in their order, encoded: as the game writes them (with the
// checksum trailer) or as older versions did (without).
Seed encodedProfile(const SavedProfile& profile, bool checksummed) {
    Brivel::Protocol::ByteBuffer buffer;
    buffer.appendString(profile.name);                                   // 1
    // Written with no count prefix, so the caller must supply exactly 14 values. Any other length
    // shifts every later section.
    for (const std::int32_t value : profile.counters) buffer.appendInt32(value);  // 2 (14 values)
    buffer.appendBool(true);                                             // 3: music, effects
    buffer.appendBool(false);
    for (const std::int32_t value : {40, 3, 0, 2, 1200}) buffer.appendInt32(value);  // 4
    for (const bool value : {true, false, false, true, false}) buffer.appendBool(value);  // 5
    buffer.appendInt32(0);                                               // 6: language
    appendList(buffer, profile.crowns);                                  // 7
    buffer.appendInt32(static_cast<std::int32_t>(profile.skills.size()));  // 8
    for (const auto& [type, level] : profile.skills) {
        buffer.appendInt32(type);
        buffer.appendInt32(level);
    }
    appendList(buffer, profile.characters);                              // 9
    appendList(buffer, profile.missions);                                // 10, then its value
    // A fixed int32 written after the mission list, outside its count.
    buffer.appendInt32(4);
    appendList(buffer, profile.bigLevels);                               // 11
    // Nine fixed values, 0, 7, 14 up to 56.
    for (int i = 0; i < 9; ++i) buffer.appendInt32(i * 7);               // 12
    buffer.appendInt32(static_cast<std::int32_t>(profile.texts.size()));  // 13
    for (const auto& [key, value] : profile.texts) {
        buffer.appendString(key);
        // Each text entry is written as key, a byte 1, then value.
        buffer.appendByte(1);
        buffer.appendString(value);
    }
    if (checksummed) {
        const std::string file = Brivel::PlayerRecordFile::encode(buffer);
        return Seed(file.begin(), file.end());
    }
    // Sized by the codec's bound, then shrunk to the count encodeSaveData reports, so the seed
    // holds only the encoded bytes.
    Seed out(Brivel::encodedSaveSizeBound(buffer.data(), buffer.length()));
    std::size_t count = 0;
    Brivel::encodeSaveData(buffer.data(), buffer.length(), out.data(), &count);
    out.resize(count);
    return out;
}

}  // namespace

std::vector<Seed> armatureJsonSeeds() {
    return sourceFiles("tests/fixtures/armature", {"hero.ExportJson", "legacy.json", "animations_only.json"});
}

std::vector<Seed> armatureXmlSeeds() {
    return sourceFiles("tests/fixtures/armature", {"knight.xml", "squire.xml", "page.xml"});
}

std::vector<Seed> uiFileSeeds() { return sourceFiles("tests/fixtures/ui", {"current.json", "older.json"}); }

std::vector<Seed> playerProfileSeeds() {
    std::srand(1);  // the codec's key byte
    // fresh has seven crowns, one big level (1), and no skills, characters, missions or texts.
    // played fills every list.
    const SavedProfile fresh{"NoName", {0, 1, 0, 1, 1, 0, 0, 500, 5, 5, 5, 5, 3, 0},
                             {3, 3, 3, 3, 3, 3, 3}, {}, {}, {}, {1}, {}};
    // Its missions are the two the profile harness knows.
    const SavedProfile played{"Ann", {4, 12, 310, 3, 5, 2, 3600, 2480, 1, 0, 7, 2, 1, 9},
                              {2, 1, 0, 3, 3, 3, 3}, {{0, 3}, {4, 1}, {14, 8}}, {1, 4, 11},
                              {Brivel::missionIdOf(Brivel::kCoinLevelMission),
                               Brivel::missionIdOf(Brivel::kItemsBoughtMission)},
                              {7, 4, 1}, {{"lastBoss", "2"}, {"gift", "coins"}}};
    // Four seeds: both profiles without the trailer first, then both with it.
    return {encodedProfile(fresh, false), encodedProfile(played, false), encodedProfile(fresh, true),
            encodedProfile(played, true)};
}

std::vector<Seed> gameTableSeeds() {
    // Two inline seeds. The first is a table of quoted pairs ending in End, including a two-byte
    // UTF-8 sequence. The second is an imageset document with two sets, one of whose images
    // carries AnimNum.
    std::vector<Seed> seeds = {
        bytesOf("\"Play\" \"Spielen\"\n\"Coins: %d\" \"M\xC3\xBCnzen: %d\"\n\"Quit\" \"Ende\"\nEnd\n"),
        bytesOf("<Imagesets>\n"
                "<Imageset Name=\"P2\" Imagefile=\"tex/1_1.png\" Width=\"1024\" Height=\"1024\">\n"
                "  <Image Name=\"cup\" XPos=\"0\" YPos=\"0\" Width=\"64\" Height=\"48\"/>\n"
                "  <Image Name=\"teapot\" XPos=\"64\" YPos=\"0\" Width=\"90\" Height=\"80\" AnimNum=\"2\"/>\n"
                "</Imageset>\n"
                "<Imageset Name=\"P1\" Imagefile=\"tex/s_1.png\" Width=\"256\" Height=\"256\">\n"
                "  <Image Name=\"coin\" XPos=\"0\" YPos=\"0\" Width=\"32\" Height=\"32\"/>\n"
                "</Imageset>\n"
                "</Imagesets>\n")};
    // Fifteen content files, each cut by contentBeginning. Unreadable ones add empty seeds.
    for (const char* name :
         {"localeRes/cn/charInfo.txt", "localeRes/cn/skillInfo.txt", "localeRes/cn/tips.txt",
          "localeRes/cn/team.txt", "data/ios/special.txt", "data/ios/info.txt", "data/ios/lc.txt",
          "map/levelInfo.txt", "talk/mission_Info.txt", "talk/story_talk.txt", "talk/start_talk.txt",
          "talk/boss_talk.txt", "talk/mission_talk.txt", "talk/tutoral_talk.txt", "talk/guide_talk.txt"}) {
        seeds.push_back(contentBeginning(name));
    }
    return seeds;
}

}  // namespace brivelfuzz
