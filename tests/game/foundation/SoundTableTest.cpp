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
const std::map<SoundId, std::string> kRows = {
    {0, "UIBtnPress"},
    {50, "CardMove"},
    {51, "BigLevel_futureBtn"},
    {52, "BigLevel_LockCard"},
    {53, "EnterLevel"},
    {104, "GameWin"},
    {105, "GameLose"},
    {112, "star1"},
    {113, "star2"},
    {114, "star3"},
    {115, "coinrelease"},
    {116, "especiallywin"},
    {117, "passlevel"},
    {118, "levelunlock"},
    {200, "BuySuccess"},
    {202, "BuyCoin1"},
    {203, "BuyCoin2"},
    {204, "BuyCoin3"},
    {205, "BuyCoin4"},
    {206, "BuyCoin5"},
    {300, "SkillUpdate"},
    {301, "UnlockPlayer"},
    {401, "LevelUp"},
    {402, "levelMove"},
    {405, "vsEnd"},
    {406, "bubble"},
    {407, "bubble_explode"},
    {500, "GameGoalShow"},
    {502, "ClickEmpty"},
    {503, "SelectCorrect"},
    {504, "SelectIncorrect"},
    {505, "SkillEye"},
    {506, "SkillTime"},
    {507, "broom"},
    {508, "ShowAlert"},
    {509, "BombFuse"},
    {510, "BombExplode"},
    {511, "shit"},
    {512, "SelectBox"},
    {513, "SelectTime"},
    {514, "SelectCoin"},
    {515, "TimeWarning"},
    {516, "PVP_boss"},
    {517, "PVP_boss_explode"},
    {519, "EatCoin"},
    {520, "StarGet2"},
    {522, "MissionComplete"},
    {523, "seal"},
    {524, "Board"},
    {525, "SkillTime"},
    {526, "broom"},
    {527, "broom_star"},
    {528, "itemcd"},
    {530, "rocket"},
    {531, "rocketLast"},
    {532, "startPlane"},
    {602, "result"},
    {603, "BossEffect/Egypt/aijiboss"},
    {604, "BossEffect/Magic/candy"},
    {605, "BossEffect/Magic/candy01"},
    {606, "BossEffect/Forest/yaoqianshu"},
    {607, "BossEffect/Ocean/soprano"},
    {608, "BossEffect/Ocean/sonic"},
    {609, "BossEffect/City/kiss"},
    {610, "lips"},
    {611, "BossEffect/West/gun"},
    {612, "BossEffect/Space/Laser"},
    {613, "BossEffect/Space/electrocution"},
    {614, "BossEffect/Hulu/hulu"},
    {615, "BossEffect/Hulu/hulu2"},
    {616, "BossEffect/Menglu/menglu"},
    {617, "BossEffect/qiuzhang/qiuzhang"},
    {618, "bossAppear"},
    {619, "fireAppear"},
};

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
