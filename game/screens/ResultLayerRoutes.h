#pragma once

// Where the result screen leads and what it opens over itself, for the screens built apart from
// it: each is reached through one function here.

#include <string>

namespace engine2d {
class CCNode;
}

namespace Brivel {

class MissionFrameDelegate;
class ResultLayer;

// A new round of the play mode replaces the running scene (0 replays the story level, 6 starts
// an endless round).
void startRoundOfMode(int mode);
// The level map of the profile's big level replaces the running scene.
void showLevelMap();

// Modules over the result, as the result screen shows them.
void openLevelUpModule();                 // stacking
void openStageClearModule(int starTotal);  // replacing
// The shop in replacing mode: on its item tab moved down by the scroll when itemTab is set, with
// its guide when guide is set.
void openShop(bool itemTab, float scroll, bool guide);
// The player panel in replacing mode; guideStep 1 or 2 runs that step of its guide first.
void openPlayerPanel(int guideStep);
// The gambling screen over the result (z-order 4).
void openGamblingScreen(ResultLayer* result);

// The board of a finished mission with its stamp, reporting its closing to the delegate
// (autoreleased), or null.
engine2d::CCNode* createFinishedMissionFrame(int missionId, MissionFrameDelegate* delegate);
// A sliding notice showing the text (autoreleased), or null.
engine2d::CCNode* createNotice(const std::string& text);

}  // namespace Brivel
