#pragma once

namespace Brivel {

class CCBossDelegate;
class CCBossEffect;

// The theme boss of a big level (themes 1 to 7), autoreleased, and its z-order; null for
// another theme (the z-order is then left as it was).
CCBossEffect* createThemeBoss(int theme, CCBossDelegate* world, int& zOrder);
// The boss or skill effect of a character (1 to 11), autoreleased, and its z-order; null for
// another id.
CCBossEffect* createCharacterBoss(int character, CCBossDelegate* world, int& zOrder);

}  // namespace Brivel
