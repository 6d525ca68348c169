/*
 * Fills the global character table from the language folder's text, six lines per record.
 */
#include "game/foundation/CharacterInfo.h"

#include "engine/base/CCLog.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/ResourceFiles.h"

#include <cstdlib>

namespace Brivel {

std::map<int, CharacterInfo> characterInfoTable;

void loadCharacterInfos() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const std::string path =
        record != nullptr ? record->localizedResourcePath("charInfo.txt") : std::string();
    loadCharacterText(readResourceText(path.c_str()));
}

void loadCharacterText(std::string_view text) {
    characterInfoTable.clear();
    const std::vector<std::string_view> lines = splitLines(text);
    CharacterInfo character;
    for (std::size_t at = 0; at < lines.size(); at += character.lines.size() + 1) {
        character.id = std::atoi(std::string(lines[at]).c_str());
        // A first line with no leading digits reads as 0 and also ends the table.
        if (character.id <= 0) break;  // the end mark, 0
        if (at + character.lines.size() >= lines.size()) {
            engine2d::ccLog(engine2d::LogLevel::Warning, "characters", "character %d is cut short; not read",
                            character.id);
            break;
        }
        for (std::size_t i = 0; i < character.lines.size(); ++i) {
            character.lines[i] = std::string(lines[at + 1 + i]);
        }
        characterInfoTable.emplace(character.id, character);
    }
}

}  // namespace Brivel
