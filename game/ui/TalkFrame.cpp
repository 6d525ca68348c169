/*
 * Runs a dialogue as a per-frame state machine on one layer. initWithTalk builds the box, label
 * and one portrait per speaker. showLine loads the line at lineIndex and schedules update, which
 * moves step forward one tick at a time and acts only at the named steps. A line opens, types its
 * text in byte batches and stops at kLineShown with the update unscheduled. The next tap finds
 * busy false and runs showLine again with step already at kHideText, so that line closes;
 * kNextLine then advances lineIndex and calls showLine for the next line or for the delegate.
 */
#include "game/ui/TalkFrame.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/TalkFrameDelegate.h"
#include "game/foundation/TalkInfo.h"
#include "game/ui/DimLayer.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Brivel {

namespace {

using engine2d::CCPoint;

constexpr const char* kBoxFrame = "talk.png";
constexpr const char* kAssistantFrame = "assistant1.png";
constexpr const char* kBlank = "blank";
constexpr float kBoxY = 50.0f;
constexpr float kLabelY = 53.0f;
constexpr float kPortraitY = 70.0f;
constexpr std::size_t kLongTextBytes = 120;  // longer texts are set smaller
// The boss of each big level's theme, big levels 1 to 7.
constexpr std::array<int, 7> kThemeBosses = {4, 3, 6, 1, 2, 5, 7};

// Lead byte to sequence length, as far as the lead byte tells.
int utf8Length(unsigned char lead) {
    // Bytes below 0xC0, continuation bytes included, count as one, so a stray continuation byte is
    // stepped over alone.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    return 6;
}

// May be null; each caller then falls back to character 0, big level 1 or an empty name.
const PlayerRecord* profile() { return PlayerRecord::sharedPlayerRecord(); }

}  // namespace

TalkFrame* TalkFrame::create(const TalkInfo* talk, bool dim) { return createWithTalk(talk, dim); }

TalkFrame* TalkFrame::createWithTalk(const TalkInfo* talk, bool dim) {
    return engine2d::ccCreateWith(new TalkFrame(), [&](TalkFrame* frame) { return frame->initWithTalk(talk, dim); });
}

bool TalkFrame::initWithTalk(const TalkInfo* dialogue, bool dim) {
    if (!CCLayer::init()) return false;
    currentPortrait = nullptr;
    lineIndex = 0;
    step = kSquashBox;
    talk = dialogue;
    const float art = gArtworkScale;

    if (dim) {
        dimLayer = createDimLayer();
        if (dimLayer) addChild(dimLayer);
    }

    if (engine2d::CCSpriteFrame* frame =
            engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kBoxFrame)) {
        box = engine2d::CCSprite::createWithSpriteFrame(frame);
    } else {
        engine2d::ccLog(engine2d::LogLevel::Warning, "talk frame", "no sprite frame '%s'", kBoxFrame);
        box = engine2d::CCSprite::create();  // the text still shows
    }
    box->setPosition(CCPoint(gDesignSize.width * 0.5f, kBoxY));
    box->setScale(art);

    const engine2d::CCSize boxSize = box->getContentSize();
    // The label area is the box's scaled size less 25 points each way, never below 0: a 400x100
    // frame at scale 1 gives 375x75.
    const engine2d::CCSize textBox(std::max(0.0f, boxSize.width * art - 25), std::max(0.0f, boxSize.height * art - 25));
    label = createFittedLabel("talk", "Arial", 17, textBox, engine2d::kCCTextAlignmentLeft);
    if (!label) return false;
    label->setColor(engine2d::CCColor3B{0, 0, 0});

    // Called after the box is scaled, because the portraits' lift is read from the box's scaled
    // height.
    buildPortraits();
    addChild(box);
    addChild(label);
    busy = false;
    return true;
}

std::string TalkFrame::portraitFrameName(const std::string& speaker) const {
    const PlayerRecord* record = profile();
    if (speaker == "player") return formatString("big%d.png", record ? record->character : 0);
    if (speaker == "assistant") return kAssistantFrame;
    if (speaker == "boss") {
        if (talk && talk->bossTalk) return formatString("big%d.png", talk->bossNumber);
        const int bigLevel = record ? record->bigLevel : 1;
        // Outside a boss talk, the record's big level picks the theme boss: level 3 gives
        // kThemeBosses[2] = 6, so big6.png; a level outside 1 to 7 gives no portrait.
        if (bigLevel < 1 || bigLevel > static_cast<int>(kThemeBosses.size())) return {};
        return formatString("big%d.png", kThemeBosses[static_cast<std::size_t>(bigLevel - 1)]);
    }
    if (speaker == kBlank) return kBlank;
    return {};
}

void TalkFrame::buildPortraits() {
    if (!talk) return;
    const float art = gArtworkScale;
    const float side = engine2d::isFourInchPhone() ? 130.0f : 90.0f;
    const float lift = 0.75f * box->getContentSize().height * box->getScale();
    for (std::size_t i = 0; i < talk->speakers.size(); ++i) {
        // Speakers at even indexes, line speakers 1, 3 and so on, stand on the left, mirrored.
        const bool left = i % 2 == 0;
        const std::string name = portraitFrameName(talk->speakers[i]);
        engine2d::CCSpriteFrame* frame =
            name.empty() || name == kBlank
                ? nullptr
                : engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name.c_str());
        if (!frame && !name.empty() && name != kBlank) {
            engine2d::ccLog(engine2d::LogLevel::Warning, "talk frame", "no portrait frame '%s'", name.c_str());
        }
        engine2d::CCSprite* portrait = frame ? engine2d::CCSprite::createWithSpriteFrame(frame) : nullptr;
        if (portrait) {
            portrait->setScale(name == kAssistantFrame ? art * 1.2f : art);
            portrait->setFlipX(left);
            portrait->setPosition(CCPoint(left ? side : gDesignSize.width - side, kPortraitY + lift));
            portrait->setVisible(false);
            addChild(portrait);
        }
        // The null stays so portraits keeps the same indexes as speakers, which showLine relies
        // on.
        portraits.push_back(portrait);
    }
}

void TalkFrame::showNextLine() {
    if (talk && lineIndex < static_cast<int>(talk->lines.size())) showLine();
}

void TalkFrame::showLine() {
    // Past the last line. showNextLine stops calling here once lineIndex is past the end, so taps
    // alone tell the delegate only once.
    if (!talk || lineIndex >= static_cast<int>(talk->lines.size())) {
        const engine2d::CCScopedHold hold(this);  // the delegate may take the frame away
        if (delegate) delegate->onTalkFinished();
        return;
    }
    if (busy) return;

    const TalkLine& line = talk->lines[static_cast<std::size_t>(lineIndex)];
    const int speaker = line.speaker;
    // line.speaker counts from 1; 0 or a number beyond the portraits shows none and hides the
    // current one.
    engine2d::CCSprite* portrait = speaker >= 1 && speaker <= static_cast<int>(portraits.size())
                                       ? portraits[static_cast<std::size_t>(speaker - 1)]
                                       : nullptr;
    if (portrait != currentPortrait) {
        if (currentPortrait) currentPortrait->setVisible(false);
        if (portrait) portrait->setVisible(true);
        currentPortrait = portrait;
    }

    text = line.text;
    // Measured on the raw line's bytes, before the blank is stripped and the name filled in: 120
    // bytes gives 34, 121 gives 32.
    label->setFontSize(text.size() <= kLongTextBytes ? 34.0f : 32.0f);
    // The blank that parted the text from its numbers in the talk file is not the player's to
    // read: shown, it sets the first line in by a space against the lines wrapped below it.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    const PlayerRecord* record = profile();
    text = formatTalkText(text, record ? record->name : std::string());

    label->setString(text.c_str());
    label->setPosition(CCPoint(gDesignSize.width * 0.5f, kLabelY));
    if (currentPortrait) currentPortrait->setVisible(false);
    label->setVisible(false);
    box->setPosition(CCPoint(gDesignSize.width * 0.5f, kBoxY));
    box->setVisible(false);

    // tickTimer starts again with the update, so the first tick comes a full 0.05 s later.
    scheduleUpdate();
    busy = true;
    tickTimer = 0.0f;
}

void TalkFrame::squashBox() {
    box->setScaleX(gArtworkScale * 0.5f);
    box->setScaleY(gArtworkScale * 0.01f);
    box->setOpacity(125);
}

void TalkFrame::stretchBox() {
    box->setScaleX(gArtworkScale);
    box->setScaleY(gArtworkScale * 0.1f);
    box->setOpacity(200);
    if (currentPortrait) {
        currentPortrait->setVisible(true);
        currentPortrait->setOpacity(0);
    }
    portraitAlpha = 0.0f;
}

void TalkFrame::update(float dt) {
    // A 0.5 s stall counts as 0.032 s, adding 40.8 to the portrait's opacity instead of jumping it
    // all the way at once.
    if (dt > kLongFrameSeconds) dt = kShortenedFrameSeconds;
    tickTimer += dt;

    switch (step) {
        case kSquashBox:
            squashBox();
            box->setVisible(true);
            // Acting steps move on by one themselves; the tick check below moves them on again, so
            // each unnamed step between them lasts until a tick.
            ++step;
            break;
        case kStretchBox:
        case kRestretchBox:
            stretchBox();
            ++step;
            break;
        case kFullBox:
            box->setScale(gArtworkScale);
            box->setOpacity(255);
            ++step;
            break;
        case kClearText:
            label->setString("");
            label->setVisible(true);
            typedBytes = 1;
            ++step;
            break;
        case kTypeText:
            // One batch per tick. The tick check below leaves kTypeText in place and only resets
            // the timer.
            if (tickTimer > kTickSeconds && typeNextChars()) step = kTextTyped;
            break;
        case kLineShown:
            unscheduleUpdate();
            busy = false;
            step = kHideText;
            break;
        case kHideText:
            label->setVisible(false);
            ++step;
            break;
        case kResquashBox:
            squashBox();
            ++step;
            break;
        case kNextLine:
            box->setVisible(false);
            // busy has to be false before showLine, which returns early while busy.
            ++lineIndex;
            unscheduleUpdate();
            busy = false;
            step = kSquashBox;
            showLine();
            break;
        default:  // steps that wait for the tick
            break;
    }

    if (currentPortrait && currentPortrait->isVisible()) {
        // Opacity rises 1275 a second while the line opens or waits, reaching full in 0.2 s, and
        // falls afterwards; at 0 the portrait is hidden.
        if (step <= kLineShown) {
            portraitAlpha = std::min(255.0f, portraitAlpha + dt * kPortraitFadeRate);
        } else {
            portraitAlpha -= dt * kPortraitFadeRate;
            if (portraitAlpha <= 0.0f) {
                portraitAlpha = 0.0f;
                currentPortrait->setVisible(false);
            }
        }
        currentPortrait->setOpacity(static_cast<std::uint8_t>(static_cast<int>(portraitAlpha)));
    }

    if (tickTimer > kTickSeconds) {
        if (step != kTypeText) ++step;
        tickTimer = 0.0f;
    }
}

bool TalkFrame::typeNextChars() {
    // A 20-byte text takes typedBytes from 1 to 9, 17, then 19 (last), which ends typing. An empty
    // text gives -1, so it shows nothing and ends at once.
    const int last = static_cast<int>(text.size()) - 1;
    typedBytes = std::min(typedBytes + kTypedBytesPerTick, last);
    label->setString(text.substr(0, static_cast<std::size_t>(utf8PrefixLength(typedBytes, text))).c_str());
    return typedBytes == last;
}

int TalkFrame::utf8PrefixLength(int n, const std::string& value) {
    if (n < 0) return 0;
    const int length = static_cast<int>(value.size());
    int position = 0;
    while (position < length) {
        // A sequence cut off by the text's end stops there.
        const int next = std::min(length, position + utf8Length(static_cast<unsigned char>(value[position])));
        // Returns the end of the sequence holding byte n: with one ASCII byte then a two-byte
        // character, n 0 gives 1 and n 1 or 2 gives 3.
        if (n < next) return next;
        position = next;
    }
    return length;
}

}  // namespace Brivel
