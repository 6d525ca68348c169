#include "game/play/effects/AddTimeTextEffect.h"

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/LocaleTable.h"
#include "game/play/effects/EffectArt.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <string>

namespace Brivel {

namespace {

constexpr const char* kAddTimeMovement = "Ani_AddTimeSkills";
constexpr const char* kFullFont = "Arial";
constexpr float kFullFontSize = 34.0f;  // points of the plate: the HUD clock's size on its own
constexpr float kFullPlateScale = 1.3f;  // of the armature
constexpr float kFullTextWidth = 0.8f;   // of the plate
constexpr const char* kFullPlate = "time.png";  // the HUD clock's plate
constexpr engine2d::CCColor3B kFullColour{250, 228, 98};

// The locale's word in the HUD clock's gold on the clock's plate (the word alone without the
// plate's picture): a cue that reads as the clock's own.
engine2d::CCNode* makeFullText() {
    const std::string text = LocaleTable::sharedLocaleTable()->localize(AddTimeTextEffect::kFullTextKey);
    LabelTTF16Bit* word = LabelTTF16Bit::createWithText(text.c_str(), kFullFont, kFullFontSize);
    if (!word) return nullptr;
    word->setColor(kFullColour);
    engine2d::CCSprite* plate = spriteOfFrame(kFullPlate);
    if (!plate) return word;
    const engine2d::CCSize size = plate->getContentSize();
    fitLabelFontToWidth(word, text.c_str(), size.width * kFullTextWidth);
    word->setPosition(engine2d::CCPoint(size.width / 2.0f, size.height / 2.0f));
    plate->addChild(word);
    return plate;
}

}  // namespace

AddTimeTextEffect* AddTimeTextEffect::create(const engine2d::CCPoint& position, int seconds) {
    return engine2d::ccCreateWith(new AddTimeTextEffect(), [&](AddTimeTextEffect* effect) { return effect->initWith(position, seconds); });
}

AddTimeTextEffect* AddTimeTextEffect::createFull(const engine2d::CCPoint& position) {
    return engine2d::ccCreateWith(new AddTimeTextEffect(), [&](AddTimeTextEffect* effect) { return effect->initFull(position); });
}

bool AddTimeTextEffect::initArmatureAt(const engine2d::CCPoint& position) {
    return initArmature(position, "animation/Ani_AddTimeSkills.ExportJson", "Ani_AddTimeSkills", kAddTimeMovement, false);
}

bool AddTimeTextEffect::initWith(const engine2d::CCPoint& position, int seconds) {
    if (!initArmatureAt(position)) return false;
    text_ = addValueLabel(seconds, 0);
    return true;
}

bool AddTimeTextEffect::initFull(const engine2d::CCPoint& position) {
    if (!initArmatureAt(position)) return false;
    engine2d::CCNode* text = makeFullText();
    if (addLabel(text, kFullPlateScale)) text_ = text;
    return true;
}

void AddTimeTextEffect::update(float /*dt*/) {
    attachLabelToBone(kAddTimeMovement, text_, "1");
}

}  // namespace Brivel
