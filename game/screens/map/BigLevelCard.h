#pragma once

#include <string>

namespace engine2d {
class CCLabelTTF;
}

namespace Zandu {
class BWSprite;
}

namespace Brivel {

class LabelTTF16Bit;

// One card of the big-level strip: its base picture with the artwork, medal and labels of its
// kind. The sprites belong to the node tree (every one a child of the base); the record only
// points at them. Positions inside the card are in the base's own unscaled coordinates.
class BigLevelCard {
public:
    enum Kind { kStory = 0, kLink = 1, kEndless = 2, kTutorial = 3, kAdvertisement = 4 };
    static constexpr int kFirstIndex = -3;
    static constexpr int kLastIndex = 8;
    static constexpr int kNoMedal = 3;
    static constexpr float kScale = 0.4f;
    static constexpr float kFocusedScale = 0.48f;
    static constexpr float kPressedScale = 0.52f;

    // The word of story card 1-7 ("magic" ... "west"); empty for any other index.
    static const char* storyName(int index);
    // The locale key of story card 1-7's title; empty for any other index.
    static const char* storyTitleKey(int index);
    // The kind of card index -3 to 8.
    static Kind kindOf(int index);

    // Builds the base (grey-capable, autoreleased: the caller adds it to the strip) and its
    // children; the artwork and the base start grey.
    BigLevelCard(bool isLocked, int index, int medalEntry, int cardKind, const std::string& baseFrame);

    // Colour when focused, grey otherwise.
    void setFocus(int index, int medalEntry, bool focused);
    void setPressed(bool pressed);
    // The lock has opened: the artwork turns to its open variant at the next focus.
    void markOpen() { locked = false; }

    Zandu::BWSprite* base = nullptr;
    Zandu::BWSprite* picture = nullptr;
    Zandu::BWSprite* medal = nullptr;
    LabelTTF16Bit* recordCaption = nullptr;
    engine2d::CCLabelTTF* recordValue = nullptr;
    LabelTTF16Bit* title = nullptr;
    bool locked = false;
    int kind = kStory;
    int medalValue = kNoMedal;  // 0 copper, 1 silver, 2 gold, 3 none

private:
    void addStoryArtwork(int index);
    void addTitle(const char* key, float fontSize, float x, float y);
    void addEndlessRecord();
    void centreRecordLine();
};

}  // namespace Brivel
