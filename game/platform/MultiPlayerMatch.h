#pragma once

#include "game/platform/IMultiPlayerMatchImp.h"

#include <memory>

namespace Brivel {

// The match singleton. The game creates it with a kind that has no implementation, so the
// networked match stays off; kind 0 is the Game Center match.

// When there is no cell yet: makes it, holding createMatchImp's match (possibly none). The
// listener is the match's; it is deleted when no match takes it.
void createMultiPlayerMatch(int minPlayers, int maxPlayers, int kind,
                            std::unique_ptr<IMultiPlayerMatchDelegate> listener);
// Deletes the match, if any, and the cell.
void destroyMultiPlayerMatch();
// Whether the cell exists, and the match it holds (null when none).
bool hasMultiPlayerMatchCell();
IMultiPlayerMatchImp* sharedMultiPlayerMatch();

// Kind 0: a new Game Center match; any other kind: none.
std::unique_ptr<IMultiPlayerMatchImp> createMatchImp(
    int minPlayers, int maxPlayers, int kind, std::unique_ptr<IMultiPlayerMatchDelegate> listener);

}  // namespace Brivel
