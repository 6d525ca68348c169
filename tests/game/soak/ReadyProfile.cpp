/*
 * Fills the given record with a named player past the first start and guides, character 9 unlocked
 * and chosen, some level, experience, coins and big-level progress, then saves it and notifies its
 * delegates.
 */
#include "tests/game/soak/ReadyProfile.h"

#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"

namespace soak {

void makeReadyProfile(Brivel::PlayerRecord& record) {
    constexpr int kCharacter = 9;
    record.name = "Ada";
    record.firstRun = false;
    record.tutorialOfferPending = false;
    record.guideStep = Brivel::kInterfaceGuideDone;
    // Unlocked first, then chosen, so the choice names an unlocked character.
    record.unlockCharacter(kCharacter);
    record.setCharacter(kCharacter);
    record.setLevel(4);
    record.addExp(50);
    record.addCoins(3000);
    record.spins = 2;
    record.bigLevelProgress = {7, 7, 1};
    record.bigLevel = 3;
    record.levelIndex = 1;
    record.crowns[0] = 1;
    record.crowns[1] = 0;
    record.save();
    record.notifyDelegates(Brivel::kRecordCharacterChanged);
    record.notifyDelegates(Brivel::kRecordLevelChanged);
}

}  // namespace soak
