/*
 * Every call ignores its arguments: nothing is written or deleted, and savedResultRecordExists
 * answers false for each kind.
 */
#include "game/screens/ResultLayerSavedResult.h"

namespace Brivel {

void saveResultRecord(int kind, bool won, int exp, int coins, int extra) {
    (void)kind;
    (void)won;
    (void)exp;
    (void)coins;
    (void)extra;
}

bool savedResultRecordExists(int kind) {
    (void)kind;
    return false;
}

void removeSavedResultRecord(int kind) { (void)kind; }

void removeSavedRoundOfMode(int mode) { (void)mode; }

}  // namespace Brivel
