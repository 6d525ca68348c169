/*
 * Builds the archive entries of the round screen's armatures for the effect and loading-layer
 * tests. Each entry comes from armatureEntry, which takes the armature name, its bone names and
 * its movements.
 */
#include "tests/game/play/RoundScreenArmatures.h"

#include "tests/game/play/PlayStage.h"
#include "tests/game/play/RewardArt.h"

#include <string>

namespace playtest {

// Each movement lists its name and frame count, then an optional looping flag. Only the ordinary
// board's movements also give a fourth value. With the defaults, the count's begin lasts 100 + 10
// = 110 frames, 10 more than a board's 100-frame leaving.
std::vector<testsupport::ZipEntry> roundScreenArmatures(int frames, int leaveFrames) {
    // The ordinary board alone gets three bones. Every other armature has the single bone "a".
    const std::vector<std::string> plates = {"1", "2", "3"};
    const std::vector<std::string> one = {"a"};
    return {
        armatureEntry("Ani_Ordinary321_Board", plates,
                      {{"Ani_Ordinary321_Board_begin", frames, false, 40.0f},
                       {"Ani_Ordinary321_Board_Continued", frames, true, 0.0f},
                       {"Ani_Ordinary321_Board_End", leaveFrames, false, 0.0f},
                       {"Ani_Ordinary321_Board_Boundence", frames, false, 0.0f}}),
        armatureEntry("Ani_StoriesOff321_Board", one,
                      {{"Ani_StoriesOff321_Board_begin", frames},
                       {"Ani_StoriesOff321_Board_Continued", frames, true},
                       {"Ani_StoriesOff321_Board_End", leaveFrames},
                       {"Ani_StoriesOff321_Board_Boundence", frames}}),
        armatureEntry("Ani_GoldOff321", one,
                      {{"Ani_GoldOff321_Begin", frames},
                       {"Ani_GoldOff321_Continued", frames, true},
                       {"Ani_GoldOff321_End", leaveFrames}}),
        armatureEntry("Ani_Gold321_GoldLight", one, {{"Ani_Gold321_GoldLight", frames, true}}),
        armatureEntry("Ani_GoldOff321_Starlight", one, {{"Ani_GoldOff321_Starlight", frames, true}}),
        armatureEntry("Ani_common321", one,
                      {{"Ani_common321_Begin", leaveFrames + frames}, {"Ani_common321_End", frames}}),
        armatureEntry("Ani_title", one, {{"Ani_title_play", frames, true}}),
        armatureEntry("Ani_Fire", one, {{"Ani_Fire_play", frames, true}}),
        armatureEntry("ani_common_Loading", one, {{"ani_common_Loading", frames, true}}),
        armatureEntry("Ani_BossBattle_Spatula", one,
                      {{"Ani_BossBattle_Spatula", frames}, {"Ani_BossBattle_Spatula_last", frames, true}}),
        armatureEntry("Ani_BossBattle_Writing", one,
                      {{"Ani_BossBattle_Writing", frames}, {"Ani_BossBattle_Writing_last", frames, true}}),
        armatureEntry("Ani_BossBattle_Fire", one, {{"Ani_BossBattle_Fire", frames, true}}),
        armatureEntry("MoFaJiNengBoss", one, {{"Ani_magic_boss", frames, true}}),
        armatureEntry("Ani_space_laser", one, {{"Ani_space_bossLaser", frames, true}}),
    };
}

}  // namespace playtest
