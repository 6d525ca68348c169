#pragma once

namespace Brivel {
class PlayerRecord;
}

namespace soak {

// A player past the first start, made and saved through the profile's own rules: named, a
// character chosen, the guides and the tutorial offer done, some level, coins and items, and
// two big levels completed with the third open, so that a run starts where rounds, the shop and
// the map are a few taps away.
void makeReadyProfile(Brivel::PlayerRecord& record);

}  // namespace soak
