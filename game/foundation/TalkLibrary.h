#pragma once

// Index: lifetime; lookups; loaders per file; the text forms of the loaders.

#include "game/foundation/GuideStep.h"
#include "game/foundation/TalkInfo.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Brivel {

class TalkTextReader;

// Every dialogue of the game, read once at start-up from the files under "talk/" and filed
// under integer keys: a x 1000000 + b x 10000 + c x 100 for (big level, level, position), boss
// talks under group x 100 + variant, mission talks under their talk id. The story, tutorial and
// guide files also carry tutorial steps, kept here for the start-up to hand to the guide
// managers. Lookups answer a dialogue the library owns, or null. Main thread only.
class TalkLibrary {
public:
    using TalkMap = std::map<int, TalkInfo>;  // a key read twice keeps the first dialogue

    static void createSharedLibrary();  // once; reads every file
    static void purgeSharedLibrary();
    static TalkLibrary* sharedLibrary();  // null while there is none

    ~TalkLibrary();
    TalkLibrary(const TalkLibrary&) = delete;
    TalkLibrary& operator=(const TalkLibrary&) = delete;

    // Empties the maps and step lists and reads the files: story, start, boss, mission,
    // tutorial, guide, credits.
    void loadAll();

    // The dialogue under a x 1000000 + b x 10000 + c x 100 (+ 1 with the variant flag) in
    // the map; null when it is absent or has no lines.
    const TalkInfo* findTalkByKey(int a, int b, int c, bool variant, const TalkMap& map) const;
    const TalkInfo* findStartTalk(int bigLevel, int level, bool variant) const;
    const TalkInfo* findResultTalk(int bigLevel, int level, bool won, bool variant) const;
    // The guide dialogue under the key, also one without lines; null when it is absent.
    const TalkInfo* findGuideTalk(int a, int b, int c, bool variant) const;
    // A boss dialogue of the group at random, or null.
    const TalkInfo* pickRandomTalkInGroup(int group) const;
    // The mission dialogue under id or id + 1, drawn at even odds; null when that one is absent.
    const TalkInfo* pickRandomTalkNear(int talkId) const;

    void loadLevelTalks(const char* path, TalkMap& target);  // story or tutorial file
    void loadStartTalks(const char* path, TalkMap& target);
    void loadBossTalks();     // "talk/boss_talk.txt"
    void loadMissionTalks();  // "talk/mission_talk.txt"
    void loadGuideTalks();    // "talk/guide_talk.txt", replacing the guide talks
    void loadTeamText();      // "localeRes/cn/team.txt"

    // The loaders' text forms; source names the text in log lines. The end of the text ends
    // every reading loop as the terminators would; a block already read is kept.
    void readLevelTalks(std::string_view text, TalkMap& target, const char* source);
    void readStartTalks(std::string_view text, TalkMap& target, const char* source);
    void readBossTalks(std::string_view text, const char* source);
    void readMissionTalks(std::string_view text, const char* source);
    void readGuideTalks(std::string_view text, const char* source);  // replacing guideStepGroups

    TalkMap bossTalks;
    TalkMap missionTalks;
    TalkMap guideTalks;
    TalkMap levelTalks;
    TalkMap resultTalks;  // win under position 0, fail under position 1
    TalkMap startTalks;
    std::string teamText;  // the credits
    // The tutorial steps of the story and tutorial files (for GuideStepManager) and of the
    // guide file (for GuideManager), every group in file order.
    std::vector<GuideStepGroup> levelStepGroups;
    std::vector<GuideStepGroup> guideStepGroups;

private:
    TalkLibrary();

    // One block of a story or tutorial file: speakers, lines, then for an ordinary block the
    // guide steps of its position.
    void readTalkBlock(TalkTextReader& reader, int a, int b, int c, TalkMap& target,
                       bool result, bool won);
    // One block of the start file: speakers and lines.
    void readTalkBlockFlat(TalkTextReader& reader, int a, int b, TalkMap& target, bool result,
                           bool won);
};

}  // namespace Brivel
