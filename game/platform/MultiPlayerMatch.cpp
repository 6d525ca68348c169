/*
 * Holds the process's single match in an optional cell. The cell can exist while holding no match,
 * when createMatchImp made none for the kind.
 */
#include "game/platform/MultiPlayerMatch.h"

#include "game/platform/GameCenterMultiPlayerMatchImp.h"

#include <optional>

namespace Brivel {
namespace {

std::optional<std::unique_ptr<IMultiPlayerMatchImp>> gMatchCell;

}  // namespace

void createMultiPlayerMatch(int minPlayers, int maxPlayers, int kind,
                            std::unique_ptr<IMultiPlayerMatchDelegate> listener) {
    // Once the cell exists, further calls do nothing, and their listener is destroyed with the
    // parameter.
    if (gMatchCell) return;
    gMatchCell = createMatchImp(minPlayers, maxPlayers, kind, std::move(listener));
}

// Resetting the optional destroys the match, and its listener with it, and lets a later create
// build a new cell.
void destroyMultiPlayerMatch() { gMatchCell.reset(); }

bool hasMultiPlayerMatchCell() { return gMatchCell.has_value(); }

IMultiPlayerMatchImp* sharedMultiPlayerMatch() { return gMatchCell ? gMatchCell->get() : nullptr; }

std::unique_ptr<IMultiPlayerMatchImp> createMatchImp(
    int minPlayers, int maxPlayers, int kind, std::unique_ptr<IMultiPlayerMatchDelegate> listener) {
    if (kind != 0) return nullptr;
    return std::make_unique<GameCenterMultiPlayerMatchImp>(minPlayers, maxPlayers,
                                                           std::move(listener));
}

}  // namespace Brivel
