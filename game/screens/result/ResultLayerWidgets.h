#pragma once

// Small builders the result screen's panels share. Widgets are returned with the one reference
// their create gave (widget convention): the caller adds them to a parent, which takes it.

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"
#include "game/foundation/SoundManager.h"

#include <string>

class UIAdjustLabelAltasHelper;

namespace engine2d {
class CCNode;
namespace extension {
class CCArmature;
class UIImageView;
class UINodeContainer;
class UIWidget;
}  // namespace extension
}  // namespace engine2d

namespace Brivel {

class LabelTTF16Bit;

inline constexpr engine2d::CCColor3B kResultTipColour{31, 56, 63};  // the tips under the boards
inline constexpr SoundId kSoundResultWin = 104;
// The share of a pill button's length its caption may take: clear of the rounded ends.
inline constexpr float kPillCaptionRoom = 0.8f;

void playSoundEffect(SoundId id);
// An image widget of a cached sprite frame at the point.
engine2d::extension::UIImageView* frameImage(const char* frame, const engine2d::CCPoint& at);
// The node in a container widget added to the parent at the widget z-order; the container.
engine2d::extension::UINodeContainer* addNodeWidget(engine2d::extension::UIWidget* parent, engine2d::CCNode* node,
                                                    int zOrder = 0);
// A digit counter on "UI/labelatlas_1.png" centred at the point, showing the text.
UIAdjustLabelAltasHelper* createAtlasCounter(const engine2d::CCPoint& centre, float maxWidth, float scale,
                                             const std::string& text);
// Sets the counter's text, fitted to the width and centre it was made with.
void setCounterText(UIAdjustLabelAltasHelper* counter, const std::string& text);
// A tip in the tips' colour, its lines wrapped to the room's width and centred; drawn at twice
// the font size and shown at half, its font shrinks until its lines end inside the room.
LabelTTF16Bit* createTipLabel(const std::string& text, float fontSize, const engine2d::CCSize& room);
// The armature of the export file playing the movement (its own loop setting); null when absent.
engine2d::extension::CCArmature* createPlayingArmature(const char* file, const char* name, const char* movement);

}  // namespace Brivel
