/*
 * Builds LcEntry values, turning underscores into blanks in the second and third captions, and
 * keeps one shared empty entry.
 */
#include "game/foundation/LcEntry.h"

#include <algorithm>
#include <utility>

namespace Brivel {

LcEntry::LcEntry(std::string first, std::string second, std::string third)
    : caption1(std::move(first)), caption2(std::move(second)), caption3(std::move(third)) {
    // caption1 keeps its underscores; "a_cup" as caption2 becomes "a cup".
    std::replace(caption2.begin(), caption2.end(), '_', ' ');
    std::replace(caption3.begin(), caption3.end(), '_', ' ');
}

const LcEntry& LcEntry::empty() {
    // Built once on the first call and kept until exit, so the returned reference stays valid.
    static const LcEntry entry;
    return entry;
}

}  // namespace Brivel
