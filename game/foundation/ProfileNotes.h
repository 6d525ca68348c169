#pragma once

#include <string>

namespace Brivel::profilenotes {

// The keys of the profile's string map: each notes what is paid, owed or kept across a kill, in
// the save that pays it. The one list of them: a profile read with any other loses it.

inline constexpr const char* kLevelUpsOwed = "levelups owed";          // level-up screens owed, a count
inline constexpr const char* kRebornBonusOwed = "reborn bonus owed";   // "1": the next story round's seconds
inline constexpr const char* kGuideGift = "guide gift";                // the guide step whose gift was given
inline constexpr const char* kEndlessCount = "endless results counted";  // the count the user default owes
inline constexpr const char* kNextRoundBuffs = "next round buffs";     // the buffs' counters

// The round files: "curlv" for every mode but the endless one, "edlv" for that one.
inline constexpr const char* kRoundFile = "curlv";
inline constexpr const char* kEndlessRoundFile = "edlv";
inline constexpr const char* kRoundFiles[] = {kRoundFile, kEndlessRoundFile};

// A round file's name after these: what waits for the next round of its modes, and the note of a
// record an older version's file held that moved into the profile.
inline std::string keptResult(const char* fileName) { return std::string("result ") + fileName; }
inline std::string keptRound(const char* fileName) { return std::string("round ") + fileName; }
inline std::string moved(const char* fileName) { return std::string("moved ") + fileName; }

// A user-default counter's value as of this profile (PlayerRecord::countOnSave), its key after it.
inline constexpr const char* kCountPrefix = "count ";
inline std::string count(const char* userDefaultKey) { return kCountPrefix + std::string(userDefaultKey); }

// A reward paid once by a user-default flag (kFlagsGivenInProfile), its key after it: "1".
inline std::string given(const char* flagKey) { return std::string("given ") + flagKey; }

}  // namespace Brivel::profilenotes
