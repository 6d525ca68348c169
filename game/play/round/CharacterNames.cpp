/*
 * Looks the id up in the character table, answering its display name, or an empty string when
 * absent.
 */
#include "game/play/round/CharacterNames.h"

#include "game/foundation/CharacterInfo.h"

namespace Brivel {

std::string characterName(int character) {
    const auto found = characterInfoTable.find(character);
    return found == characterInfoTable.end() ? std::string() : found->second.displayName();
}

}  // namespace Brivel
