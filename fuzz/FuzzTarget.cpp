/*
 * Registers every harness under the name the build and the corpus use, in one vector built on the
 * first call and kept until exit. findFuzzTarget searches it in order and returns a pointer into
 * that vector, so the pointer stays valid for the whole process. The 25 names are distinct, so at
 * most one matches.
 */
#include "fuzz/FuzzTarget.h"

#include "fuzz/Harnesses.h"

#include <algorithm>

namespace brivelfuzz {

const std::vector<FuzzTarget>& fuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"archive", fuzzArchiveEntries},
        {"inflate", fuzzInflate},
        {"base64", fuzzBase64},
        {"xml-plist", fuzzXmlPropertyList},
        {"binary-plist", fuzzBinaryPropertyList},
        {"dictionary", fuzzDictionaryFile},
        {"sprite-sheet", fuzzSpriteSheet},
        {"particles", fuzzParticleFile},
        {"bitmap-font", fuzzBitmapFont},
        {"pvr", fuzzPvr},
        {"png", fuzzPng},
        {"jpeg", fuzzJpeg},
        {"tiff", fuzzTiff},
        {"webp", fuzzWebp},
        {"wav", fuzzWav},
        {"utf", fuzzUtf},
        {"geometry", fuzzGeometryStrings},
        {"user-defaults", fuzzUserDefaults},
        {"settings", fuzzSettings},
        {"armature-json", fuzzArmatureJson},
        {"armature-xml", fuzzArmatureXml},
        {"ui-file", fuzzUIFile},
        {"player-profile", fuzzPlayerProfile},
        {"game-tables", fuzzGameTables},
        {"saved-round", fuzzSavedRound},
    };
    return targets;
}

const FuzzTarget* findFuzzTarget(std::string_view name) {
    const auto& targets = fuzzTargets();
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const FuzzTarget& target) { return target.name == name; });
    return found == targets.end() ? nullptr : &*found;
}

}  // namespace brivelfuzz
