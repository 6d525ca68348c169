/*
 * Builds the drop-in notice and drives its motion. create runs initWithText, which lays out the
 * background, picture and caption around the design-size centre, places the layer at 0.75 of the
 * design height and schedules update. update moves offset down at kSpeed to lowestOffset and
 * counts kWaitSeconds there. It then moves offset back up and unschedules once the layer is at its
 * start height again.
 */
#include "game/screens/prompts/NotifyAlert.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/hud/GameFrame.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"

namespace Brivel {

using namespace engine2d;

namespace {

constexpr float kStartHeight = 0.75f;  // of the design height: the layer starts above the screen

// Falls back to an empty sprite and logs a warning when the frame is missing, so callers can scale
// and place the result without a null check.
CCSprite* alertSprite(const char* name) {
    if (CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name)) {
        return CCSprite::createWithSpriteFrame(frame);
    }
    ccLog(LogLevel::Warning, "notice", "no sprite frame '%s'", name);
    return CCSprite::create();
}

float scaledWidth(CCNode* node) { return node->getContentSize().width * node->getScaleX(); }

}  // namespace

NotifyAlert* NotifyAlert::create(const std::string& text) {
    return ccCreateWith(new NotifyAlert(), [&text](NotifyAlert* alert) { return alert->initWithText(text); });
}

// Works out to a quarter of the design height plus the band: with a design height of 320 and a
// band of 40, 400 - 280 = 120.
float NotifyAlert::lowestOffset(float bandHeight) {
    const float h = gDesignSize.height;
    return 1.25f * h - (h - bandHeight);
}

bool NotifyAlert::initWithText(const std::string& text) {
    if (!CCLayer::init()) return false;
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    background = alertSprite("missionAlert.png");
    background->setScale(gArtworkScale);
    background->setPosition(CCPoint(w / 2, h / 2));
    addChild(background);

    CCSprite* picture = alertSprite("missionFinished.png");
    picture->setScale(gArtworkScale);
    // Measured from the background's scaled left edge: the picture's centre sits three quarters of
    // its own scaled width to the right of it.
    const float pictureX = 0.75f * scaledWidth(picture) + (w / 2 - scaledWidth(background) / 2);
    picture->setPosition(CCPoint(pictureX, h / 2));
    addChild(picture);

    textLabel = createCaptionLabel(text.c_str(), "Arial", 20);
    if (textLabel) {
        // 0.9 of (half the label's width + the picture's width + the picture's x): with 100, 60
        // and 80 that is 0.9 × 190 = 171.
        const float x = 0.9f * (scaledWidth(textLabel) / 2 + scaledWidth(picture) + pictureX);
        textLabel->setPosition(CCPoint(x, h / 2));
        addChild(textLabel);
    }

    scheduleUpdate();
    offset = CCPoint(0, kStartHeight * h);
    waited = 0;
    setPosition(offset);
    return true;
}

void NotifyAlert::setTextScale(float scale) {
    if (textLabel) textLabel->setScale(scale);
}

void NotifyAlert::update(float dt) {
    const float lowest = lowestOffset(kHudBandSize.height);
    // At or below the lowest point it only counts time and does not move. The last step down can
    // end below lowest by up to one frame's kSpeed × dt.
    if (offset.y <= lowest && waited < kWaitSeconds) {
        waited += dt;
        return;
    }
    offset.y += (waited < kWaitSeconds ? -dt : dt) * kSpeed;
    setPosition(offset);
    // Stops only after the wait and once the layer is back at the start height; the layer itself
    // stays in its parent.
    if (waited >= kWaitSeconds && offset.y >= kStartHeight * gDesignSize.height) unscheduleUpdate();
}

}  // namespace Brivel
