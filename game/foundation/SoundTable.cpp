/*
 * Holds the game's effect ids and file names in four constant groups and registers a group into
 * the shared sound manager. Each path is built as "sounds/" + name + ".wav", so row {200,
 * "BuySuccess"} registers "sounds/BuySuccess.wav". A once-flag per group turns repeated calls into
 * no-ops, and nothing in this file clears those flags, so a group never registers twice in a
 * process, even after the manager is purged and created again. soundTableRows copies the groups in
 * registration order: 14, 4, 4 and 52 rows, 74 in all.
 */
#include "game/foundation/SoundTable.h"

#include "game/foundation/SoundManager.h"

#include <array>
#include <iterator>
#include <string>

namespace Brivel {
namespace {

constexpr float kMusicVolume = 0.4f;

constexpr SoundTableRow kGroup1[] = {
    {0, "UIBtnPress"}, {200, "BuySuccess"}, {300, "SkillUpdate"}, {301, "UnlockPlayer"},
    {401, "LevelUp"},  {530, "rocket"},     {531, "rocketLast"},  {532, "startPlane"},
    {50, "CardMove"},  {202, "BuyCoin1"},   {203, "BuyCoin2"},    {204, "BuyCoin3"},
    {205, "BuyCoin4"}, {206, "BuyCoin5"}};

constexpr SoundTableRow kGroup2[] = {
    {53, "EnterLevel"}, {52, "BigLevel_LockCard"}, {51, "BigLevel_futureBtn"}, {118, "levelunlock"}};

constexpr SoundTableRow kGroup3[] = {
    {520, "StarGet2"}, {522, "MissionComplete"}, {523, "seal"}, {402, "levelMove"}};

// Some files sit under two ids (SkillTime at 525 and 506, broom at 526 and 507), and each id is
// registered on its own.
constexpr SoundTableRow kGroup4[] = {
    {515, "TimeWarning"},
    {516, "PVP_boss"},
    {517, "PVP_boss_explode"},
    {612, "BossEffect/Space/Laser"},
    {613, "BossEffect/Space/electrocution"},
    {504, "SelectIncorrect"},
    {503, "SelectCorrect"},
    {105, "GameLose"},
    {104, "GameWin"},
    {112, "star1"},
    {113, "star2"},
    {114, "star3"},
    {405, "vsEnd"},
    {519, "EatCoin"},
    {406, "bubble"},
    {407, "bubble_explode"},
    {115, "coinrelease"},
    {116, "especiallywin"},
    {117, "passlevel"},
    {524, "Board"},
    {525, "SkillTime"},
    {526, "broom"},
    {527, "broom_star"},
    {602, "result"},
    {528, "itemcd"},
    {603, "BossEffect/Egypt/aijiboss"},
    {604, "BossEffect/Magic/candy"},
    {605, "BossEffect/Magic/candy01"},
    {606, "BossEffect/Forest/yaoqianshu"},
    {607, "BossEffect/Ocean/soprano"},
    {608, "BossEffect/Ocean/sonic"},
    {609, "BossEffect/City/kiss"},
    {610, "lips"},
    {614, "BossEffect/Hulu/hulu"},
    {615, "BossEffect/Hulu/hulu2"},
    {616, "BossEffect/Menglu/menglu"},
    {617, "BossEffect/qiuzhang/qiuzhang"},
    {618, "bossAppear"},
    {619, "fireAppear"},
    {611, "BossEffect/West/gun"},
    {500, "GameGoalShow"},
    {502, "ClickEmpty"},
    {505, "SkillEye"},
    {506, "SkillTime"},
    {507, "broom"},
    {508, "ShowAlert"},
    {509, "BombFuse"},
    {510, "BombExplode"},
    {511, "shit"},
    {512, "SelectBox"},
    {513, "SelectTime"},
    {514, "SelectCoin"}};

template <std::size_t N>
void registerGroup(bool& registered, const SoundTableRow (&rows)[N]) {
    if (registered) return;
    // The flag is set before the first effect is registered, so the group counts as done even
    // while its loop is still running.
    registered = true;
    SoundManager* manager = SoundManager::sharedSoundManager();
    for (const SoundTableRow& row : rows) {
        manager->registerEffect("sounds/" + std::string(row.name) + ".wav", row.id);
    }
}

std::array<bool, 4> gRegistered{};  // one once-flag per group, never cleared

}  // namespace

void registerSoundTable1() {
    // This check is repeated here, ahead of registerGroup's own, so that the music volume is set
    // only on the first call.
    if (gRegistered[0]) return;
    registerGroup(gRegistered[0], kGroup1);
    SoundManager::sharedSoundManager()->setMusicVolume(kMusicVolume);
}

// These three only register their group; only group 1 sets the volume.
void registerSoundTable2() { registerGroup(gRegistered[1], kGroup2); }
void registerSoundTable3() { registerGroup(gRegistered[2], kGroup3); }
void registerSoundTable4() { registerGroup(gRegistered[3], kGroup4); }

std::vector<SoundTableRow> soundTableRows() {
    std::vector<SoundTableRow> rows(std::begin(kGroup1), std::end(kGroup1));
    rows.insert(rows.end(), std::begin(kGroup2), std::end(kGroup2));
    rows.insert(rows.end(), std::begin(kGroup3), std::end(kGroup3));
    rows.insert(rows.end(), std::begin(kGroup4), std::end(kGroup4));
    return rows;
}

}  // namespace Brivel
