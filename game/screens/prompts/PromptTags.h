#pragma once

// The tag of every prompt the game raises (AlertViewUI), by what it asks. A tag is unique only
// within one listener, so a few numbers have two names. Each line: raiser; buttons; message key;
// font size; show mode (1 replacing, 0 stacking). Title "Notice", buttons "Confirm" and "Cancel"
// unless said otherwise.

namespace Brivel {

// Reward notices of the foundation, without a listener; 1; "Thanks for sharing the game，send
// you %d coins!" and the rating, following and trailer thanks; 30; 0.
inline constexpr int kPromptTagRewardNotice = 0;

// Player panel, character page; 2; "Are you sure"; 30; 0.
inline constexpr int kPromptTagBuyCharacter = 1;
// Player panel, skill and character pages; 1; "Need:%s", "Need pass %s to unlock"; 30; 0.
inline constexpr int kPromptTagRequirementNotMet = 2;
// Player panel, skill page; 1; "The skill level is max"; 30; 0.
inline constexpr int kPromptTagSkillAtMaximum = 4;
// Shop, pause module, player panel (2 buttons) and two-player pause (1 button, "No Enough
// Coin"); "No Enough Coin, Do you want to get more coin?"; 30; 0.
inline constexpr int kPromptTagNotEnoughCoins = 5;
// Player panel, character page; 2; "Unlocked successfully! Do you want to use this guy now?"; 30; 0.
inline constexpr int kPromptTagUseUnlockedCharacter = 6;

// Big-level select; 2; "There is a record,New Story will cause loss of current progress",
// buttons "Load  & Continue" and "New Story"; 25; 1.
inline constexpr int kPromptTagSavedProgress = 7;
// Big-level select; 2; "Should you want to enter the tutorial stage?"; 30; 1.
inline constexpr int kPromptTagEnterTutorial = 8;

// Main menu; 1; "You haven't create role,please create it at first."; 30; 1.
inline constexpr int kPromptTagNoRole = 9;
// Character select; 1; "You have not select a character"; 30; 1.
inline constexpr int kPromptTagNoCharacterChosen = 9;
// Character select; 1; "You have not enter your name"; 30; 1.
inline constexpr int kPromptTagNoName = 10;

// Result screen; 2; "If you return to menu,your adventure will restart. If you want to continue
// your game, use Reborn item in this UI.Are you sure return to menu?"; 20 or 30; 1.
inline constexpr int kPromptTagReturnToMenu = 11;
// Pause module; 2; "Cost a reborn item to restart,are you sure?"; 30; 0.
inline constexpr int kPromptTagRebornRestart = 12;
// Pause module; 2; "No Enough Reborn item,Do you want to get more?"; 30; 0.
inline constexpr int kPromptTagNoRebornItem = 13;

// Main menu; 1; "OnLine Game come soon,please wait"; 30; 1.
inline constexpr int kPromptTagOnlineComingSoon = 14;
// In-game HUD and bubble round; 1; "Too clean to use this skill"; 30; 0.
inline constexpr int kPromptTagTooClean = 14;
// Main menu's back key; 2; "Quit Game?"; 30; 1.
inline constexpr int kPromptTagQuitGame = 15;
// Result screen; 2; "%s,so glad to play with you,whould you take a moment to give us good
// reputation", title "Support", buttons "Rate" and "Nope"; 20; 0.
inline constexpr int kPromptTagRateGame = 16;
// Main menu; 1; "the language change will open soon!"; 30; 1.
inline constexpr int kPromptTagLanguageComingSoon = 18;

}  // namespace Brivel
