#pragma once

#include "engine/core/CCLayer.h"

#include <string>
#include <vector>

namespace engine2d {
class CCSprite;
}

namespace Brivel {

class LabelTTF16Bit;
class TalkFrameDelegate;
struct TalkInfo;

// A dialogue box at the bottom of the screen showing one dialogue line by line: the box, the
// text typed into it a few bytes at a time, and the speaker's portrait on the left (even
// speakers, mirrored) or the right, optionally over a dimmed screen.
//
// The frame takes no touches: its owner relays each tap to showNextLine, which is ignored while
// a line opens, types or closes, and otherwise closes the line and opens the next. After the last
// line the delegate is told once. Steps (update, one per frame while a line moves; see Step):
//   kSquashBox to 8: open: box squashed, stretched, full; portrait fades in; text typed
//   kLineShown: the line waits, text and portrait shown (update stopped, not busy)
//   kHideText to kNextLine: close: text, box and portrait go; then the next line, or the end.
// The unnamed steps and kTextTyped last one tick of 0.05 s. Sizes follow gDesignSize and
// gArtworkScale. Taken off the stage it stops with its children like any layer. Main thread
// only.
class TalkFrame : public engine2d::CCLayer {
public:
    static constexpr float kTickSeconds = 0.05f;
    static constexpr float kLongFrameSeconds = 0.04f;   // frames longer than this ...
    static constexpr float kShortenedFrameSeconds = 0.032f;  // ... count as this
    static constexpr float kPortraitFadeRate = 1275.0f;  // opacity per second
    static constexpr int kTypedBytesPerTick = 8;

    // The steps that act (`step`); the ones between them wait for a tick.
    enum Step : int {
        kSquashBox = 0,      // the box appears squashed
        kStretchBox = 2,     // the box widens, the portrait starts to fade in
        kFullBox = 4,
        kClearText = 5,
        kTypeText = 6,       // moves on by typing only
        kTextTyped = 7,      // waits two ticks
        kLineShown = 9,      // the update stops: the line waits for a tap
        kHideText = 10,      // a tap restarts the update here
        kRestretchBox = 12,  // the portrait fades out
        kResquashBox = 14,
        kNextLine = 16,
    };

    // The dialogue is owned by the talk library. Autoreleased, or null when the layer's init fails.
    static TalkFrame* create(const TalkInfo* talk, bool dim);
    static TalkFrame* createWithTalk(const TalkInfo* talk, bool dim);
    // Builds the dim layer (when dim), the portraits, the box and the label; no line shows yet.
    virtual bool initWithTalk(const TalkInfo* talk, bool dim);

    // A tap: the current line's close and the next line, unless one is moving or all are done.
    void showNextLine();
    // Sets up the line at lineIndex (or tells the delegate that the dialogue is over).
    void showLine();
    void update(float dt) override;
    // Shows kTypedBytesPerTick more bytes; true when the whole text shows.
    bool typeNextChars();
    // Length of the shortest prefix of `text` that ends on a character boundary and holds byte
    // n (at most the text's length); 0 for a negative n.
    static int utf8PrefixLength(int n, const std::string& text);
    // The sprite-frame name of a speaker word's portrait, "blank", or empty for none.
    std::string portraitFrameName(const std::string& speaker) const;
    void buildPortraits();

    bool busy = false;  // a line is opening, typing or closing
    TalkFrameDelegate* delegate = nullptr;  // not owned; written by the owner
    std::string text;  // the current line as shown: no leading blank, the name filled in
    int typedBytes = 0;  // the label shows the characters up to the one holding this byte
    int step = kSquashBox;  // 0 to kNextLine
    float tickTimer = 0.0f;  // seconds towards the next tick
    float portraitAlpha = 0.0f;  // 0-255
    engine2d::CCNode* dimLayer = nullptr;  // child, or null
    engine2d::CCSprite* box = nullptr;  // child
    LabelTTF16Bit* label = nullptr;  // child
    engine2d::CCSprite* currentPortrait = nullptr;
    int lineIndex = 0;
    std::vector<engine2d::CCSprite*> portraits;  // one per speaker, null for none; children
    const TalkInfo* talk = nullptr;  // owned by the talk library

private:
    void squashBox();
    void stretchBox();
};

}  // namespace Brivel
