/*
 * Builds the generic loading indicator: the loading picture in the playfield's lower right corner
 * and the loading armature placed beside it, both at the artwork scale. Either piece may be
 * missing; each missing piece is logged and skipped, and init still succeeds.
 */
#include "game/play/loading/GameLoadingEffect.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"

namespace Brivel {

namespace {

using engine2d::CCPoint;

constexpr const char* kPicture = "pic_loading.png";
constexpr const char* kArmature = "ani_common_Loading";
constexpr float kPictureInset = 20.0f;   // points from the right edge
constexpr float kArmatureInset = 10.0f;  // points from the right edge to the picture's middle

}  // namespace

GameLoadingEffect* GameLoadingEffect::create() {
    return engine2d::ccCreateWith(new GameLoadingEffect(), [](GameLoadingEffect* effect) { return effect->init(); });
}

bool GameLoadingEffect::init() {
    if (!GameCommonEffect::init()) return false;
    const float scale = gArtworkScale;
    const float width = gPlayfieldDesignSize.width;
    engine2d::CCSprite* picture = engine2d::CCSprite::createWithSpriteFrame(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kPicture));
    if (!picture) engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no sprite frame '%s'", kPicture);
    // Registers the armature's image, frame list and export file in one call, before the armature
    // is created from them.
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "animation/Ani8_2.png", "animation/Ani8_2.plist", "animation/ani_common_Loading.ExportJson");
    engine2d::extension::CCArmature* armature = engine2d::extension::CCArmature::create(kArmature);
    if (!armature) engine2d::ccLog(engine2d::LogLevel::Warning, "effect", "no armature '%s'", kArmature);

    // When the picture is missing, this size stays default-constructed and the armature is placed
    // from it alone.
    engine2d::CCSize pictureSize;
    if (picture) {
        picture->setScale(scale);
        const engine2d::CCSize content = picture->getContentSize();
        pictureSize = engine2d::CCSize(content.width * scale, content.height * scale);
        // Example: playfield width 960, picture content 100 by 50, scale 2. The scaled size is 200
        // by 100, the picture goes to x 960 - 200 - 20 = 740, y 50, and the armature to x 960 -
        // 100 - 10 = 850, y 50.
        picture->setPosition(CCPoint(width - pictureSize.width - kPictureInset, pictureSize.height * 0.5f));
        addChild(picture);
    }
    if (armature) {
        armature->getAnimation()->play(kArmature);
        armature->setScale(scale);
        armature->setPosition(CCPoint(width - pictureSize.width * 0.5f - kArmatureInset, pictureSize.height * 0.5f));
        addChild(armature);
    }
    return true;
}

}  // namespace Brivel
