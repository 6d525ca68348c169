/*
 * Builds text for five game tables at ten times their shipped size and times how fast each parser
 * reads it. Each generator builds its string once, before timing starts. parseRepeatedly then
 * passes that same string to the parser on every iteration and reports bytes processed from the
 * iteration count and the string's size. The locale table is a local object. The skill, tips and
 * mission tables are reached through shared instances, which are created first. Characters are
 * loaded through a free function, so no table object is held.
 */
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/TipsTable.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Brivel;

namespace {

// Each table at ten times the rows the game ships: about 400 locale lines, 15 skills,
// 11 characters, 50 tips and 15 missions.
constexpr int kScale = 10;

// 4,000 lines, each a quoted key, an equals sign, a quoted value with non-ASCII text and a
// semicolon, ending in CRLF; a closing End line follows them.
std::string localeText() {
    std::string text;
    for (int i = 0; i < 400 * kScale; ++i) {
        text += "\"English text number " + std::to_string(i) + " of the game\" = \"翻译后的文字 " +
                std::to_string(i) + "\";\r\n";
    }
    return text + "End\n";
}

// 150 space-separated rows; the %d markers stay as literal text, since nothing formats this
// string; a closing -1 row follows.
std::string skillText() {
    std::string text;
    for (int i = 0; i < 15 * kScale; ++i) {
        text += std::to_string(i) + " Skill_name_" + std::to_string(i) +
                " A_longer_description_of_the_skill Need_%d_(%d/%d) 1 100 2 3 8\n";
    }
    return text + "-1\n";
}

// Characters are numbered 1 to 110, each a block of six lines: number, name, three store lines and
// a screen line; a 0 line follows.
std::string characterText() {
    std::string text;
    for (int i = 1; i <= 11 * kScale; ++i) {
        text += std::to_string(i) + "\nName " + std::to_string(i) +
                "\nFirst store line\nSecond store line\nThird store line\nA line for the screens\n";
    }
    return text + "0\n";
}

std::string tipsText() {
    std::string text;
    for (int i = 0; i < 50 * kScale; ++i) {
        text += "Tip " + std::to_string(i) + ": look at the edges of the picture first\r\n";
    }
    return text + "End\n";
}

// 150 entries of three lines each; missionID cycles through 1 to 15, so each ID appears ten times
// (i = 17 gives ID 3).
std::string missionText() {
    std::string text;
    for (int i = 0; i < 15 * kScale; ++i) {
        text += "missionID " + std::to_string(1 + i % 15) +
                " talkId item possible 0.5 maxLevel 30 paramBase 10 paramDt 5 ParamFlag 1\n"
                "rewardCoinBase 100 rewardCoinDt 10 rewardExpBase 20 rewardExpDt 2\n"
                "title Mission_title description Do_it_%d_times\n";
    }
    return text + "End\n";
}

// Bytes processed is iterations times text size; for example, 1,000 iterations over a 200,000-byte
// text report 200,000,000 bytes.
template <typename Parse>
void parseRepeatedly(benchmark::State& state, const std::string& text, Parse parse) {
    for (auto _ : state) parse(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseLocaleTable(benchmark::State& state) {
    LocaleTable table;
    parseRepeatedly(state, localeText(), [&](const std::string& text) { table.loadText(text); });
}
BENCHMARK(BM_ParseLocaleTable)->Unit(benchmark::kMicrosecond);

void BM_ParseSkillTable(benchmark::State& state) {
    // The shared table must be created before sharedTable() is dereferenced; the same table object
    // is loaded on every iteration.
    SkillTable::createSharedTable();
    SkillTable& table = *SkillTable::sharedTable();
    parseRepeatedly(state, skillText(), [&](const std::string& text) { table.loadSkillText(text); });
}
BENCHMARK(BM_ParseSkillTable)->Unit(benchmark::kMicrosecond);

void BM_ParseCharacterTable(benchmark::State& state) {
    parseRepeatedly(state, characterText(), [](const std::string& text) { loadCharacterText(text); });
}
BENCHMARK(BM_ParseCharacterTable)->Unit(benchmark::kMicrosecond);

void BM_ParseTipsTable(benchmark::State& state) {
    TipsTable::createSharedTable();
    TipsTable& table = *TipsTable::sharedTable();
    parseRepeatedly(state, tipsText(), [&](const std::string& text) { table.loadTipsText(text); });
}
BENCHMARK(BM_ParseTipsTable)->Unit(benchmark::kMicrosecond);

void BM_ParseMissionTable(benchmark::State& state) {
    MissionManager::createSharedManager();
    MissionManager& missions = *MissionManager::sharedManager();
    parseRepeatedly(state, missionText(),
                    [&](const std::string& text) { missions.loadMissionText(text); });
}
BENCHMARK(BM_ParseMissionTable)->Unit(benchmark::kMicrosecond);

}  // namespace
