/*
 * Holds one small text for each talk reader of the talk library, plus the credits text.
 * TalkArchive serves them as a ScopedResourceArchive under the paths the library loads. Built with
 * crlf true, every talk file gets CR LF line ends, so a test can read the same content under both
 * line ends; the credits text stays as it is.
 */
#pragma once

// Small talk files of every kind, and the archive that holds them.

#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/game/foundation/TableFixtures.h"

#include <string>

namespace foundationtest {

// Holds dialogue (1,0,1) with two steps, dialogue (1,0,2) with win and fail results, and (1,3,0).
// It also holds a level-2 block with no lines and only a win result. Words after a closing 0 are
// not read as a line.
inline const char* const kStoryTalk =
    "1\n0\n1\n"
    "2 assistant player\n"
    "1 0 Hello %s!\n"
    "2 5 Find the cup.\n"
    "0 2 1 cup 1 1 timeLabel -1\n"
    "2\n"
    "1 assistant\n"
    "1 0 Second step.\n"
    "0 -1\n"
    "win\n"
    "2 player assistant\n"
    "1 0 Well done!\n"
    "-1\n"
    "fail\n"
    "1 player\n"
    "1 0 Again.\n"
    "0 trailing words dropped\n"
    "end\n"
    "3\n0\n"
    "2 boss player\n"
    "1 0 Level three.\n"
    "-1\n-1\n-1\n"
    "2\n0\n0\n"
    "0 -1\n"
    "win\n"
    "1 player\n"
    "1 0 Won two.\n"
    "-1\n"
    "nofail\nignored\n"
    "-1\n-1\n";

// Its key (1,0,1) repeats one of the story file's and loses to it, while (1,0,3) adds a dialogue
// and its step groups are still read.
inline const char* const kTutorialTalk =
    "1\n0\n1\n"
    "1 player\n"
    "1 0 Tutorial duplicate.\n"
    "0 3 9 dup -1\n"
    "3\n"
    "1 assistant\n"
    "1 0 Third.\n"
    "0 1 1 eyeItem -1\n"
    "-1\n-1\n-1\n";

inline const char* const kStartTalk =
    "1\n0\n"
    "2 assistant player\n"
    "1 0 Welcome!\n"
    "-1\n"
    "9\n"
    "1 boss\n"
    "1 0 Boss ahead.\n"
    "0 dropped text\n"
    "win\n"
    "1 player\n"
    "1 0 Start win.\n"
    "-1\n"
    "fail\n"
    "1 player\n"
    "1 0 Start fail.\n"
    "-1\n"
    "x\n"
    "-1\n-1\n";

// Entry 402 has no lines and is not kept, and the index 150 does not fit under group 5, so only
// 401, 403 and 501 survive.
inline const char* const kBossTalk =
    "4\n"
    "1\n2 boss player\n1 Give up!\n2 Never.\n0\n"
    "2\n1 boss\n0 nothing here\n"
    "3\n1 boss\n1 Third.\n0\n"
    "0\n"
    "5\n"
    "150\n1 boss\n1 Out of range.\n0\n"
    "1\n1 boss\n1 Five.\n0\n"
    "0\n"
    "0\n";

inline const char* const kMissionTalk =
    "1\n2 assistant player\n1 First one.\n2 First two.\n-2\n1 Second list.\n0\n"
    "2\n1 assistant\n-2\n1 After minus two.\n0\n"
    "3\n1 assistant\n1 Three.\n0\n"
    "0\n";

inline const char* const kGuideTalk =
    "1\n100\n"
    "1\n1 assistant\n1 Guide one.\n2 Guide two.\n-1\n"
    "2\n1 assistant\n1 With steps.\n0 1 2 eyeItem| 3 4 two words|x\n"
    "3\n1 assistant\n0 first zero\n"
    "4\n1 assistant\n1 Empty step list.\n0\n"
    "-1\n"
    "102\n"
    "1\n1 assistant\n1 Gamble.\n-1\n"
    "-1\n-1\n-1\n";

// The explicit length of 28 keeps the NUL and "hidden" in the string, which the library's team
// text must stop before.
inline const std::string kTeamText = std::string("Made by Brivel\nThanks\0hidden", 28);

// The talk files above (with CR LF line ends when asked) as the resource archive.
class TalkArchive : public ScopedResourceArchive {
public:
    explicit TalkArchive(bool crlf = false)
        : ScopedResourceArchive({{"talk/story_talk.txt", convert(kStoryTalk, crlf)},
                                 {"talk/tutoral_talk.txt", convert(kTutorialTalk, crlf)},
                                 {"talk/start_talk.txt", convert(kStartTalk, crlf)},
                                 {"talk/boss_talk.txt", convert(kBossTalk, crlf)},
                                 {"talk/mission_talk.txt", convert(kMissionTalk, crlf)},
                                 {"talk/guide_talk.txt", convert(kGuideTalk, crlf)},
                                 {"localeRes/cn/team.txt", kTeamText}}) {}

private:
    static std::string convert(const char* text, bool crlf) { return crlf ? withCrLf(text) : text; }
};

}  // namespace foundationtest
