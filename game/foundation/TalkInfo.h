#pragma once

#include <string>
#include <vector>

namespace Brivel {

// One line of a dialogue.
struct TalkLine {
    int speaker = 1;   // 1-based index into the dialogue's speakers; may exceed their count
    int param = 0;     // second number of story, tutorial and start lines; unused
    std::string text;  // UTF-8, with the blank that followed the last number
};

// One dialogue: the speaker words (each maps to a portrait) and the numbered lines.
struct TalkInfo {
    std::vector<std::string> speakers;
    std::vector<TalkLine> lines;
    bool bossTalk = false;  // a boss dialogue with at least one line
    int bossNumber = -1;    // the boss group of a boss dialogue
};

// A line's text as it is shown: a "%s" becomes the player's name. Texts come from data files,
// so they go through the checked formatter (a text holds at most this one directive).
std::string formatTalkText(const std::string& text, const std::string& playerName);

}  // namespace Brivel
