#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/audio/SimpleAudioEnginePlatform.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/SoundTable.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/OpenALProbes.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Brivel;

using testsupport::bufferOf;
using testsupport::stateOf;

namespace {

// Every row of the table: id and file name.
std::map<SoundId, std::string> tableRows() {
    std::map<SoundId, std::string> rows;
    for (const SoundTableRow& row : soundTableRows()) rows.emplace(row.id, row.name);
    return rows;
}

const std::map<SoundId, std::string> kRows = tableRows();

int loadedBufferCount() {
    const audio2d::CDSoundEngine* engine = audio2d::CDAudioManager::sharedManager()->soundEngine();
    int count = 0;
    for (int id = 0; id < 200; ++id) count += engine->validateBufferId(id) ? 1 : 0;
    return count;
}

// The groups register once per process, so the suite registers them once, on the null backend
// with a file for every row, and its tests share that table. No other test may register them.
class SoundTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<std::string> names;
        for (const auto& row : kRows) names.push_back(row.second);
        files = new foundationtest::ScopedSoundFiles(names);
        registerSoundTable1();
        registerSoundTable2();
        registerSoundTable3();
        registerSoundTable4();
    }
    static void TearDownTestSuite() {
        SoundManager::purgeSoundManager();
        delete files;
        files = nullptr;
    }
    void SetUp() override { files->useAsResources(); }  // settings are reset after every test
    void TearDown() override { sounds().stopAllEffects(); }

    static SoundManager& sounds() { return *SoundManager::sharedSoundManager(); }

    static foundationtest::ScopedSoundFiles* files;
};

foundationtest::ScopedSoundFiles* SoundTable::files = nullptr;

}  // namespace

TEST_F(SoundTable, EveryIdPlaysTheFileNamedForIt) {
    for (const auto& [id, name] : kRows) {
        const std::string* path = sounds().effectPath(id);
        ASSERT_NE(path, nullptr) << id;
        EXPECT_EQ(*path, "sounds/" + name + ".wav") << id;
        sounds().playEffect(id);
        const std::vector<unsigned int> handles = sounds().playingHandles(id);
        ASSERT_EQ(handles.size(), 1u) << id;
        EXPECT_NE(handles.front(), audio2d::kSimpleAudioEngineNoBuffer) << id;
        sounds().stopEffect(id);
    }
    // Nothing but the rows: 501 comes with the loading layer and the bubble round.
    for (SoundId id = 0; id < 700; ++id) {
        if (kRows.count(id) == 0) {
            EXPECT_EQ(sounds().effectPath(id), nullptr) << id;
        }
    }
    // 74 rows; two files serve two ids each.
    EXPECT_EQ(kRows.size(), 74u);
    EXPECT_EQ(loadedBufferCount(), 72);
}

TEST_F(SoundTable, TwoIdsOfOneFileStopApart) {
    sounds().playEffect(506, true);
    sounds().playEffect(525, true);
    const unsigned int first = sounds().playingHandles(506).front();
    const unsigned int second = sounds().playingHandles(525).front();
    EXPECT_EQ(bufferOf(first), bufferOf(second));
    sounds().stopEffect(506);
    EXPECT_EQ(stateOf(first), AL_STOPPED);
    EXPECT_EQ(stateOf(second), AL_PLAYING);
}

TEST_F(SoundTable, AGroupRegistersOnceAndTheFirstSetsTheMusicVolume) {
    EXPECT_FLOAT_EQ(audio2d::platform::SimpleAudioEngine::sharedEngine()->backgroundMusicVolume(),
                    0.4f);
    audio2d::SimpleAudioEngine::sharedEngine()->unloadEffect("sounds/EnterLevel.wav");
    const int loaded = loadedBufferCount();
    registerSoundTable2();  // would preload "EnterLevel" again
    EXPECT_EQ(loadedBufferCount(), loaded);
    audio2d::SimpleAudioEngine::sharedEngine()->preloadEffect("sounds/EnterLevel.wav");
}
