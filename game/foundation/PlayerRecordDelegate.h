#pragma once

namespace Brivel {

// Kinds of profile change, as PlayerRecord::notifyDelegates passes them. The profile names its
// items by their change kinds (changeKindOf, Items.h).
enum PlayerRecordChange : int {
    kRecordCharacterChanged = 0,
    kRecordPlayerConfirmed = 1,  // character select confirmed the player, after 11 and 0
    kRecordLevelChanged = 2,
    kRecordCoinsChanged = 3,
    kRecordExpChanged = 4,
    kRecordEyeItemsChanged = 5,
    kRecordClockItemsChanged = 6,
    kRecordBroomItemsChanged = 7,
    kRecordBombItemsChanged = 8,
    kRecordRebornItemsChanged = 9,
    kRecordMissionsChanged = 10,
    kRecordNameConfirmed = 11,  // raised first when character select confirms
    kRecordEndlessRecordChanged = 12,
};

// Observer of the player profile, registered with PlayerRecord::addDelegate (not owned).
class PlayerRecordDelegate {
public:
    virtual ~PlayerRecordDelegate() = default;
    virtual void onRecordChanged(int changeKind) = 0;
};

}  // namespace Brivel
