#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace Brivel {

// One of the 11 characters of "charInfo.txt": its display name, the three texts of its store
// row and a line for the character screens.
struct CharacterInfo {
    int id = 0;
    std::array<std::string, 5> lines;

    const std::string& displayName() const { return lines[0]; }
};

// Every character record by id, filled by loadCharacterInfos.
extern std::map<int, CharacterInfo> characterInfoTable;

// Empties the table and reads "charInfo.txt" of the language folder.
void loadCharacterInfos();
// Empties the table and reads a character text: a line beginning with the id (the rest of it
// ignored), then exactly five text lines; an id of 0 or less ends it. The first record of an
// id wins; a record cut short by the end of the text is dropped.
void loadCharacterText(std::string_view text);

}  // namespace Brivel
