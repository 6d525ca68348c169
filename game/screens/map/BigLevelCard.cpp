/*
 * Builds one card of the big-level strip out of grey-capable sprites and labels, then switches its
 * look between grey and colour and between scales. The constructor makes the base and adds a medal
 * only to an unlocked card whose medal entry is 0 to 2. It then adds the artwork, title or record
 * line that the card's kind calls for, each as a child of the base. setFocus reads the lock state
 * again, so a story card opened with markOpen shows its open artwork at its next focus. Story
 * names and title keys come from one seven-entry table addressed by index minus one.
 */
#include "game/screens/map/BigLevelCard.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCNode.h"
#include "engine/graphics/BWSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/StringFormat.h"
#include "game/screens/common/LocalizedText.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <array>

namespace Brivel {

namespace {

using engine2d::CCPoint;

constexpr const char* kCardFont = "Arial";
const CCPoint kArtworkPos(225, 225);
const CCPoint kExtraTextPos(220, 200);
const CCPoint kMedalPos(55, 370);
// The endless card's title sits this far above the base's foot, centred across the base's width,
// since that card has no artwork.
constexpr float kEndlessTitleY = 47;
constexpr float kRecordLineY = 360;  // "Record:" and the value, side by side
constexpr float kRecordSpace = 6;    // between the caption's end and the value
constexpr float kMedalRotation = -20;
// Yellow while the endless card is focused, dark grey otherwise; setFocus switches between the
// two.
constexpr engine2d::CCColor3B kRecordFocused{255, 255, 0};
constexpr engine2d::CCColor3B kRecordUnfocused{100, 100, 100};

struct StoryCard {
    const char* name;
    const char* titleKey;
};
// Entry n-1 belongs to story card n, so card 1 is "magic" and card 7 is "west".
constexpr std::array<StoryCard, 7> kStoryCards = {{
    {"magic", "Fairy Tale"},
    {"ocean", "Fantasy Drift"},
    {"space", "Space Odyssey"},
    {"egypt", "Enthusiasm desert"},
    {"city", "City Desire"},
    {"forest", "Enchanted Forest"},
    {"west", "Wild West"},
}};
// Indexed by the medal entry: 0 copper, 1 silver, 2 gold; entry 3 has no frame and so gets no
// medal.
constexpr std::array<const char*, 3> kMedalFrames = {"copperMedal.png", "silverMedal.png", "goldMedal.png"};

// The same 1-7 range that the story table covers; every table lookup is guarded by it.
bool isStoryIndex(int index) { return index >= 1 && index <= 7; }

// A grey-capable sprite of the cached frame; without the frame an empty one, with one log line,
// so the card keeps its shape.
Zandu::BWSprite* greySprite(const std::string& frameName) {
    engine2d::CCSpriteFrame* frame =
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frameName.c_str());
    if (frame) return Zandu::BWSprite::createWithSpriteFrame(frame);
    engine2d::ccLog(engine2d::LogLevel::Warning, "big-level select", "no sprite frame '%s'", frameName.c_str());
    // Gives a blank sprite that is still grey-capable, so callers can set position, greyness and
    // children without a null check.
    return engine2d::ccCreateWith(new Zandu::BWSprite(), [](Zandu::BWSprite* sprite) { return sprite->init(); });
}

std::string storyArtworkFrame(int index, bool locked) {
    // Locked cards use variant 2 and open ones variant 1; for example, locked card 3 gives
    // "level_space_2.png".
    return formatString("level_%s_%d.png", BigLevelCard::storyName(index), locked ? 2 : 1);
}

}  // namespace

const char* BigLevelCard::storyName(int index) {
    // Out-of-range indices never reach the table: they get the empty string.
    return isStoryIndex(index) ? kStoryCards[static_cast<std::size_t>(index - 1)].name : "";
}

const char* BigLevelCard::storyTitleKey(int index) {
    return isStoryIndex(index) ? kStoryCards[static_cast<std::size_t>(index - 1)].titleKey : "";
}

// Both ends of the strip, -3 and 8, are advertisement cards; 1-7 and any index not listed fall to
// the story kind.
BigLevelCard::Kind BigLevelCard::kindOf(int index) {
    switch (index) {
    case -3:
    case 8: return kAdvertisement;
    case -2: return kLink;
    case -1: return kEndless;
    case 0: return kTutorial;
    default: return kStory;
    }
}

BigLevelCard::BigLevelCard(bool isLocked, int index, int medalEntry, int cardKind, const std::string& baseFrame)
    : locked(isLocked), kind(cardKind), medalValue(medalEntry) {
    base = greySprite(baseFrame);
    // A locked card shows no medal even when it has one, and a medal entry below 0 or of kNoMedal
    // adds none.
    if (!locked && medalValue >= 0 && medalValue < kNoMedal) {
        medal = greySprite(kMedalFrames[static_cast<std::size_t>(medalValue)]);
        medal->setRotation(kMedalRotation);
        medal->setPosition(kMedalPos);
        base->addChild(medal, 1);
    }
    // Each branch fills picture and/or title; the endless card has no picture, only a title and
    // the record line.
    switch (kind) {
    case kAdvertisement:
        picture = greySprite("extraText.png");
        picture->setPosition(kExtraTextPos);
        break;
    case kLink:
        picture = greySprite("oldMemory_1.png");
        picture->setPosition(kArtworkPos);
        addTitle("Old Memory", 40, 215, 42);
        break;
    case kEndless:
        addTitle("Endless Mode", 35, base->getContentSize().width / 2, kEndlessTitleY);
        addEndlessRecord();
        break;
    case kTutorial:
        picture = greySprite("instruction_1.png");
        picture->setPosition(kArtworkPos);
        addTitle("Tutorial", 40, 215, 42);
        break;
    // Story cards, and any unlisted kind, take the artwork that matches the lock state at build
    // time.
    default: addStoryArtwork(index); break;
    }
    // The artwork starts grey under the base at z 0, below the medal at z 1; the first setFocus
    // colours it.
    if (picture) {
        picture->isGray = true;
        base->addChild(picture, 0);
    }
}

void BigLevelCard::addStoryArtwork(int index) {
    picture = greySprite(storyArtworkFrame(index, locked));
    picture->setPosition(kArtworkPos);
    // An index outside 1-7 still gets artwork but no title, since it has no title key.
    if (isStoryIndex(index)) addTitle(storyTitleKey(index), 40, 215, 42);
}

void BigLevelCard::addTitle(const char* key, float fontSize, float x, float y) {
    title = LabelTTF16Bit::createWithText(localizedText(key).c_str(), kCardFont, fontSize);
    // If the label can't be made, the card simply has no title, and title stays null.
    if (!title) return;
    title->setPosition(CCPoint(x, y));
    base->addChild(title, 0);
}

void BigLevelCard::addEndlessRecord() {
    recordCaption = LabelTTF16Bit::createWithText(localizedText("Record:").c_str(), kCardFont, 25);
    if (recordCaption) base->addChild(recordCaption, 0);
    recordValue = engine2d::CCLabelTTF::create("", kCardFont, 30);
    if (recordValue) {
        const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
        // With no profile the record reads 0; the value's font is fitted to a width of 50 before
        // it is centred with the caption.
        fitLabelFontToWidth(recordValue, formatString("%d", profile ? profile->endlessRecord : 0).c_str(), 50);
        recordValue->setColor(kRecordUnfocused);
        base->addChild(recordValue, 0);
    }
    centreRecordLine();
}

void BigLevelCard::centreRecordLine() {
    // The caption's words and the record both vary in width: the line is laid out left to right
    // from where its whole width comes out centred on the card.
    const float captionWidth = recordCaption ? recordCaption->boundingBox().size.width : 0;
    const float valueWidth = recordValue ? recordValue->boundingBox().size.width : 0;
    const float space = recordCaption && recordValue ? kRecordSpace : 0;
    // Example: on a base 450 wide, a caption 80 wide and a value 30 wide, left = (450 - 80 - 6 -
    // 30) / 2 = 167, and the value starts at 167 + 80 + 6 = 253.
    const float left = (base->getContentSize().width - captionWidth - space - valueWidth) / 2;
    const auto placeAt = [](engine2d::CCNode* label, float x) {
        label->setAnchorPoint(CCPoint(0, 0.5f));
        label->setPosition(CCPoint(x, kRecordLineY));
    };
    if (recordCaption) placeAt(recordCaption, left);
    if (recordValue) placeAt(recordValue, left + captionWidth + space);
}

void BigLevelCard::setFocus(int index, int medalEntry, bool focused) {
    // A story card's medal follows the focus only when it is unlocked and a medal exists; an entry
    // of kNoMedal keeps it coloured.
    if (isStoryIndex(index) && !locked && medal) medal->isGray = !focused && medalEntry != kNoMedal;
    switch (index) {
    // Tutorial and link cards grey or colour both their artwork and their base together.
    case 0:
    case -2:
        if (picture) picture->isGray = !focused;
        base->isGray = !focused;
        break;
    case -1:
        if (recordValue) recordValue->setColor(focused ? kRecordFocused : kRecordUnfocused);
        base->isGray = !focused;
        break;
    // Story cards and both advertisement ends land here; only story cards touch their artwork.
    default:
        if (isStoryIndex(index) && picture) {
            // The frame is looked up again so that a card opened since it was built shows its open
            // variant; a missing frame leaves the old one.
            if (engine2d::CCSpriteFrame* frame = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()
                                                     ->getSpriteFrameByName(storyArtworkFrame(index, locked).c_str())) {
                picture->setDisplayFrame(frame);
            }
            picture->isGray = !focused;
            // The position is set again after the frame swap so the artwork stays at the card's
            // centre spot.
            picture->setPosition(kArtworkPos);
        }
        base->isGray = !focused;
        break;
    }
}

// Releasing goes back to the focused scale, not the resting kScale, since only the centred card
// can be pressed.
void BigLevelCard::setPressed(bool pressed) { base->setScale(pressed ? kPressedScale : kFocusedScale); }

}  // namespace Brivel
