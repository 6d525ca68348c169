/*
 * Builds the two-player versus layer. It makes two worlds of one random theme, each the other's
 * opponent, scaled and rotated to opposite corners. A shared clip layer sits above them. A theme
 * cover and the versus intro effect cover the worlds until endIntro removes them by tag after
 * kIntroSeconds. On 4-inch phones a middle panel shows the theme picture, both names and both
 * found counts. The back key is handled here for the whole match, finding the worlds by tag
 * through world().
 */
#include "game/play/entry/DoubleGameState.h"

#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/StringFormat.h"
#include "game/play/entry/CreateGameFrame.h"
#include "game/play/loading/GameBossLoadingEffect.h"
#include "game/play/round/ThemeNames.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/versus/PlayerNameFrame.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"

#include <algorithm>
#include <array>

namespace Brivel {

using namespace engine2d;

namespace {

// world() finds the worlds by these tags. They must differ from kCoverTag and kVersusEffectTag, or
// endIntro would remove a world.
constexpr int kWorldTag0 = 10;
constexpr int kWorldTag1 = 11;
constexpr int kCoverZOrder = 3;
constexpr int kClipZOrder = 4;
constexpr float kWorldWidth = 1920;
constexpr float kPanelWidth = 88;  // the 4-inch phone's middle strip
// Indexed by theme minus 1, so the order must follow the themes 1 to kBigLevelCount.
constexpr std::array<const char*, kBigLevelCount> kVersusPictures = {
    "magic_vs.png", "ocean_vs.png", "space_vs.png", "egypt_vs.png", "city_vs.png", "forest_vs.png", "west_vs.png"};
constexpr CCColor3B kTallyColour{0, 0, 255};

}  // namespace

CCScene* DoubleGameState::scene() {
    CCScene* scene = CCScene::create();
    if (scene == nullptr) return nullptr;
    // A state that fails to build still leaves an empty scene, which is returned.
    if (DoubleGameState* state = create()) scene->addChild(state);
    return scene;
}

DoubleGameState* DoubleGameState::create() {
    return ccCreateWith(new DoubleGameState(), [](DoubleGameState* state) { return state->init(); });
}

DoublePlayWorld* DoubleGameState::world(int player) {
    return dynamic_cast<DoublePlayWorld*>(getChildByTag(player == 0 ? kWorldTag0 : kWorldTag1));
}

bool DoubleGameState::init() {
    // Both playfields share the screen: a phone plays them with the tablet's narrower strips and
    // a tablet with the phone's.
    const bool phone = isPhoneDevice();
    if (phone) {
        applyPadPlayfieldProfile();
    } else if (isPadDevice()) {
        applyPhonePlayfieldProfile();
    }
    DoublePlayData* data = DoublePlayData::sharedDoublePlayData();
    // A rematch keeps the earlier characters. Otherwise new ones are picked before the worlds and
    // the intro read them.
    if (!doublePlayRematch) data->repickCharacters();

    const bool pad = isPadDevice() && !phone;
    const float height = pad ? 240.0f : 260.0f;
    // A phone multiplies the cell by 1.5 and anything else by 4/3, e.g. a cellSize of 60 gives 90
    // or 80.
    const float cell = static_cast<float>(gLayoutMetrics.cellSize) * (phone ? 1.5f : 4.0f / 3.0f);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Clamping to 1..kBigLevelCount keeps randomInt's range valid, also when there is no record.
    const int open = record ? std::clamp(record->getOpenBigLevelCount(), 1, kBigLevelCount) : 1;
    const int theme = randomInt(1, open);

    DoublePlayWorld* first = DoublePlayWorld::create(kWorldWidth, height, cell, kVersusMode, theme, createGameFrame);
    DoublePlayWorld* second = DoublePlayWorld::create(kWorldWidth, height, cell, kVersusMode, theme, createGameFrame);
    if (first == nullptr || second == nullptr) return false;
    // The link is set in both directions before either world runs.
    first->setOpponent(second);
    second->setOpponent(first);
    for (DoublePlayWorld* each : {first, second}) {
        each->setTouchEnabled(true);
        each->setTouchMode(kCCTouchesAllAtOnce);
    }

    // Both worlds take the same scale. The first stands at the top-left corner turned 90° and the
    // second at the bottom-right turned -90°, so they mirror each other about the screen centre.
    const float scale = phone ? 2.0f / 3.0f : 0.75f;
    const CCSize design = gDesignSize;
    // Each world turns and scales about its own origin, which stands at a corner of the screen.
    first->setAnchorPoint(CCPointZero);
    second->setAnchorPoint(CCPointZero);
    first->setScale(scale);
    first->setPosition(CCPoint(0, design.height));
    first->setRotation(90);
    addChild(first, 0, kWorldTag0);
    second->setScale(scale);
    second->setPosition(CCPoint(design.width, 0));
    second->setRotation(-90);
    addChild(second, 0, kWorldTag1);

    // Added after both worlds at the same z order, so the panel draws over them.
    if (phone && isFourInchPhone()) addVersusPanel(theme);

    // The same scale given to each world above is passed on here.
    first->setSplitScreen(true, scale, 0, 1);
    second->setSplitScreen(true, scale, 1, 1);

    // The cover is stretched to the design size on each axis. A zero-size texture is left
    // unscaled, which avoids a division by zero.
    if (CCSprite* cover = CCSprite::create(getThemeBackgroundPath(theme).c_str())) {
        const CCSize size = cover->getContentSize();
        if (size.width > 0 && size.height > 0) {
            cover->setScaleX(design.width / size.width);
            cover->setScaleY(design.height / size.height);
        }
        cover->setPosition(CCPoint(design.width / 2, design.height / 2));
        addChild(cover, kCoverZOrder, kCoverTag);
    }
    if (GameBossLoadingEffect* versus =
            GameBossLoadingEffect::create(data->characters[0], data->characters[1], false)) {
        addChild(versus, kCoverZOrder, kVersusEffectTag);
    }
    // endIntro removes the cover and the effect by tag once; if either was never added, nothing is
    // found.
    scheduleOnce(scheduleSelector(&DoubleGameState::endIntro), kIntroSeconds);

    // The one clip layer sits above the cover's z order, and both worlds receive the same pointer,
    // null when it could not be made.
    CCLayer* clip = CCLayer::create();
    if (clip != nullptr) addChild(clip, kClipZOrder);
    first->setClipLayer(clip);
    second->setClipLayer(clip);
    first->setPlayerIndex(0);
    second->setPlayerIndex(1);
    // Enabled so that keyBackClicked reaches this layer.
    setKeypadEnabled(true);
    return true;
}

void DoubleGameState::addVersusPanel(int theme) {
    const CCSize design = gDesignSize;
    const DoublePlayData* data = DoublePlayData::sharedDoublePlayData();
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(
        kVersusPictures[static_cast<std::size_t>(std::clamp(theme, 1, kBigLevelCount) - 1)]);
    if (CCSprite* picture = frame ? CCSprite::createWithSpriteFrame(frame) : nullptr) {
        const CCSize size = picture->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // The picture is squeezed to the kPanelWidth strip and the full design height.
            picture->setScaleX(kPanelWidth / size.width);
            picture->setScaleY(design.height / size.height);
        }
        picture->setPosition(CCPoint(design.width / 2, design.height / 2));
        addChild(picture);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const bool second = i == 1;
        if (PlayerNameFrame* name = PlayerNameFrame::create(data->names[i], data->characters[i],
                                                            CCPoint(design.width / 2, second ? 285 : 50), second)) {
            addChild(name);
        }
        if (LabelTTF16Bit* tally = createCaptionLabel(formatString("%d", data->foundCounts[i]).c_str(), "Arial", 18)) {
            // The tally sits 43 points above the centre for player 1 and 43 points below it for
            // player 0.
            tally->setPosition(CCPoint(design.width / 2, design.height / 2 + (second ? 43 : -43)));
            tally->setColor(kTallyColour);
            addChild(tally);
        }
    }
}

void DoubleGameState::endIntro(float) {
    removeChildByTag(kCoverTag, true);
    removeChildByTag(kVersusEffectTag, true);
}

void DoubleGameState::keyBackClicked() {
    DoublePlayWorld* first = world(0);
    DoublePlayWorld* second = world(1);
    // Nothing happens while either world is missing or any module is on the stack.
    if (first == nullptr || second == nullptr || !gModuleStack.empty()) return;
    // If either player is paused, every paused world resumes and the press starts no new pause.
    if (first->roundState == kRoundPaused || second->roundState == kRoundPaused) {
        for (DoublePlayWorld* each : {first, second}) {
            if (each->roundState == kRoundPaused) each->closePauseAndResume();
        }
        return;
    }
    // Only player 0's world is asked to pause the match.
    first->pauseMatch();
}

}  // namespace Brivel
