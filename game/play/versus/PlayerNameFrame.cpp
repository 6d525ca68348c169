/*
 * Builds one player's portrait and name as children of a layer: the portrait is looked up in the
 * sprite frame cache by the character number and shrunk or grown to fit a square, and the name
 * label is fitted to a fixed width and set above or below the given point.
 */
#include "game/play/versus/PlayerNameFrame.h"

#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/StringFormat.h"
#include "game/play/hud/HudArt.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>

namespace Brivel {

namespace {

constexpr float kPortraitSide = 64;
constexpr float kNameWidth = 60;

}  // namespace

PlayerNameFrame* PlayerNameFrame::create(const std::string& name, int character, const engine2d::CCPoint& position,
                                         bool labelBelow) {
    return engine2d::ccCreateWith(new PlayerNameFrame(), [&](PlayerNameFrame* frame) {
        return frame->init(name, character, position, labelBelow);
    });
}

bool PlayerNameFrame::init(const std::string& name, int character, const engine2d::CCPoint& position,
                           bool labelBelow) {
    if (!CCLayer::init()) return false;
    engine2d::CCSpriteFrame* frame = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(
        formatString("small%d.png", character).c_str());
    // A character with no cached frame gets no portrait, and init still succeeds with the name
    // alone.
    if (engine2d::CCSprite* portrait = frame ? engine2d::CCSprite::createWithSpriteFrame(frame) : nullptr) {
        const engine2d::CCSize size = portrait->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // The smaller of the two ratios keeps the aspect: a 128 by 96 frame gives min(0.5,
            // 0.667) = 0.5, so its longer side becomes 64 points and the other 48.
            portrait->setScale(std::min(kPortraitSide / size.width, kPortraitSide / size.height));
        }
        portrait->setPosition(position - engine2d::CCPoint(1, 6));
        addChild(portrait);
    }
    // The label starts empty; fitLabelFontToWidth sets the name and a font size that fits
    // kNameWidth.
    if (LabelTTF16Bit* label = createCaptionLabel("", "Arial", 18)) {
        fitLabelFontToWidth(label, name.c_str(), kNameWidth);
        label->setPosition(position + engine2d::CCPoint(0, labelBelow ? -50 : 35));
        label->setColor(kPlayerNameColour);
        addChild(label);
    }
    return true;
}

}  // namespace Brivel
