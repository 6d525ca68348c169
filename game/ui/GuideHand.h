#pragma once

#include "engine/base/CCGeometry.h"

namespace engine2d {
class CCNode;
class CCSprite;
}  // namespace engine2d

namespace Brivel {

// Where the hand's finger tip is from the picture's centre, in artwork points (times
// gArtworkScale): a little left of the middle, below its top.
inline constexpr engine2d::CCPoint kGuideHandTip{-22, 31};

// The tutorials' pointing hand: the "XingShou.png" sprite frame at the artwork scale, hidden
// until pointed. Autoreleased; an empty sprite, with one log line, when the frame is not loaded
// (null only when no sprite can be made).
engine2d::CCSprite* createGuideHand();

// Shows the hand at the point, bobbing 8 points toward its finger tip and back, 0.3 s each way,
// forever; a bob it already had is stopped first. Nothing for null.
void pointGuideHand(engine2d::CCNode* hand, const engine2d::CCPoint& at);

// Stops the bob and hides the hand where it is. Nothing for null.
void hideGuideHand(engine2d::CCNode* hand);

}  // namespace Brivel
