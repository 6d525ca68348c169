/*
 * Shows a talk line with the player's name; a text without "%s" bypasses the formatter, so any
 * "%%" in it stays as written.
 */
#include "game/foundation/TalkInfo.h"

#include "game/foundation/StringFormat.h"

namespace Brivel {

std::string formatTalkText(const std::string& text, const std::string& playerName) {
    if (text.find("%s") == std::string::npos) return text;
    return formatString(text.c_str(), playerName);
}

}  // namespace Brivel
