// The level map's ambient animations, chosen by the level table's theme number (its own
// numbering: 1 Egypt, 2 ocean, 3 space, 4 magic, 5 city, 6 forest, 7 west). Everything goes
// into the map layer, in map coordinates; m is the map picture's scale.

#include "engine/core/CCBezierTo.h"
#include "engine/core/CCCallFuncN.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCMoveTo.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCSequence.h"
#include "engine/core/CCSpawn.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/LevelInfo.h"
#include "game/play/backgrounds/IBgEffect.h"
#include "game/screens/map/GameMapScene.h"
#include "game/screens/map/GameMapSprites.h"
#include "game/ui/LRTuoyuanBy.h"

namespace Brivel {

using namespace engine2d;

namespace {

// These values are compared with levelInfo->theme in buildAmbience; any other number gets no
// ambience.
enum LevelTableTheme { kEgypt = 1, kOcean = 2, kSpace = 3, kMagic = 4, kCity = 5, kForest = 6, kWest = 7 };

// Back pieces still draw above the map picture, which buildMap adds later at z 0.
constexpr int kBackZ = 1;
// Front pieces stay under the player's icon, which GameMapScene.cpp adds at z 6.
constexpr int kFrontZ = 5;
constexpr int kSpaceBgEffectType = 0;
// The centre of the 480 x 320 map space; whole-map armatures are placed here so their art lines up
// with the picture.
const CCPoint kMapCentre(240, 160);

// One armature to add: its export file, the armature's name and the movement it plays.
struct CentredArmature {
    const char* file;
    const char* name;
    const char* movement;
};

// Each armature is scaled m on both axes, centred and put at back depth; the returned armature is
// not used.
void addCentredArmatures(CCNode* layer, std::initializer_list<CentredArmature> armatures, float m) {
    for (const CentredArmature& a : armatures) addMapArmature(layer, a.file, a.name, a.movement, m, m, kMapCentre, kBackZ);
}

// The cloud moves once, not in a loop: 100 seconds from the layout origin to x 700 at the same
// height, which is past the map's 480 width.
void addCloud(CCNode* layer, float m, int z) {
    CCSprite* cloud = mapFrameSprite("Map_BaiYun.png");
    const CCPoint start = LayoutConstants::mapCloudOrigin;
    cloud->setScale(m);
    cloud->setPosition(start);
    cloud->runAction(CCMoveTo::create(100, CCPoint(700, start.y)));
    layer->addChild(cloud, z);
}

// The blades are a child of the base sprite, so their position (25, 70) and their size follow the
// base's scale. They turn a full circle every 7 seconds, for as long as the mill exists.
CCSprite* addWindmill(CCNode* layer, float scale, const CCPoint& at) {
    CCSprite* mill = mapFrameSprite("Pic_Cowboy_Windmill2.png");
    mill->setScale(scale);
    mill->setPosition(at);
    CCSprite* blades = mapFrameSprite("Pic_Cowboy_Windmill1.png");
    blades->setPosition(CCPoint(25, 70));
    blades->runAction(CCRepeatForever::create(CCRotateBy::create(7, 360)));
    mill->addChild(blades);
    layer->addChild(mill, kBackZ);
    return mill;
}

}  // namespace

// m is the picture's fit scale, which buildMap works out before it calls this; pieces that need no
// scaling use fixed sizes instead.
void GameMapScene::buildAmbience(float m) {
    CCNode* layer = mapLayer;
    switch (levelInfo->theme) {
    case kEgypt:
        addCentredArmatures(layer,
                            {{"animation/Ani_AiJiDiTu_heliu.ExportJson", "AiJiHeLiu", "Animation1"},
                             {"animation/Ani_AiJiDiTu_fengsha.ExportJson", "AiJiFengSha", "AiJiFengSha"}},
                            m);
        break;
    case kOcean: {
        addCentredArmatures(layer, {{"animation/Ani_HaiYangDiTu_chuan.ExportJson", "HaiYangChuan", "HaiYangChuan"}}, m);
        // The gull exists only if addMapArmature returns it. The spawn runs the 15-second lap and
        // a 15-second full turn together, so the bird turns once on each lap.
        if (extension::CCArmature* gull = addMapArmature(layer, "animation/Ani_HaiYangDiTu_Haiou.ExportJson",
                                                         "HaiYangHaiOu", "HaiOu", m, m, kMapCentre, kFrontZ)) {
            // Ellipse: centre (220, 180), semi-axis 80, focal distance 50.
            gull->runAction(CCRepeatForever::create(
                CCSpawn::create(LRTuoyuanBy::create(15, CCRect(220, 180, 80, 50)), CCRotateBy::create(15, 360), nullptr)));
        }
        // In the ocean map the cloud passes in front of the ship.
        addCloud(layer, m, kFrontZ);
        break;
    }
    case kSpace: {
        // The effect is sized to the design size. If createBgEffect returns null, spaceEffect
        // stays null and onWalkSecond plays nothing.
        spaceEffect = createBgEffect(kSpaceBgEffectType, this, static_cast<int>(gDesignSize.width),
                                     static_cast<int>(gDesignSize.height), 1);
        if (spaceEffect) layer->addChild(spaceEffect, kBackZ);
        // The furnace uses a fixed half scale, not m. It sinks 160 units over 50 seconds, just
        // once.
        if (extension::CCArmature* furnace = addMapArmature(layer, "animation/Ani_TaiKongLu.ExportJson", "TaiKongLu",
                                                            "Animation1", 0.5f, 0.5f, CCPoint(170, 140), kFrontZ)) {
            furnace->runAction(CCMoveBy::create(50, CCPoint(0, -160)));
        }
        const char* satelliteFile = "animation/Ani_TaikongWeiXing.ExportJson";
        if (extension::CCArmature* satellite = addMapArmature(layer, satelliteFile, "TaikongWeiXing", "Animation1",
                                                              0.2f, 0.2f, CCPoint(0, 130), kFrontZ)) {
            // The satellite starts at (0, 130). It follows this curve for 40 seconds while it
            // rotates 50 degrees over 50 seconds.
            const CCBezierConfig curve{CCPoint(160, -20), CCPoint(0, 130), CCPoint(200, 130)};
            satellite->runAction(
                CCSpawn::create(CCBezierTo::create(40, curve), CCRotateBy::create(50, 50), nullptr));
        }
        // A second satellite from the same file drifts from (300, 280) down 300 units over 50
        // seconds, ending at y -20, below the map.
        if (extension::CCArmature* second = addMapArmature(layer, satelliteFile, "TaikongWeiXing", "Animation1", 0.2f,
                                                           0.2f, CCPoint(300, 280), kFrontZ)) {
            second->runAction(CCMoveBy::create(50, CCPoint(0, -300)));
        }
        break;
    }
    case kMagic:
        addCentredArmatures(layer,
                            {{"animation/Ani_MoFaDiTu_RenYu.ExportJson", "MoFaRenYu", "MoFaMeiRenYu"},
                             {"animation/Ani_MoFaDiTu_Mofashui.ExportJson", "MoFaShui", "MoFaShui"},
                             {"animation/Ani_MoFaDiTu_Mofatang.ExportJson", "MoFaTang", "MoFaTang"},
                             {"animation/Ani_MoFaDiTu_Mofatangguo.ExportJson", "MoFaTangGuo", "MoFaTangGuo"},
                             {"animation/Ani_MoFaDiTu_Heart.ExportJson", "MoFaHeart", "Ani_MagicMap_Heart"}},
                            m);
        break;
    case kCity: {
        CCSprite* ship = mapFrameSprite("Dushi_chuan.png");
        ship->setScale(m);
        // Phones place the ship at y 270 and other devices at 260.
        ship->setPosition(CCPoint(-20, engine2d::isPhoneDevice() ? 270.0f : 260.0f));
        // The lambda builds a new call action for each place it is used, so each step of the
        // sequence gets its own instance.
        const auto mirror = [this] { return CCCallFuncN::create(this, callFuncNSelector(&GameMapScene::toggleFlip)); };
        // Each lap sails 180 units right for 30 seconds, flips, sails back for 30 seconds and
        // flips again, so the ship always faces the way it moves.
        ship->runAction(CCRepeatForever::create(CCSequence::create(CCMoveBy::create(30, CCPoint(180, 0)), mirror(),
                                                                   CCMoveBy::create(30, CCPoint(-180, 0)), mirror(),
                                                                   nullptr)));
        layer->addChild(ship, kBackZ);
        addCentredArmatures(layer,
                            {{"animation/Ani_DuShiDiTu_Guang1.ExportJson", "DuShiSan1", "DuShiSan1"},
                             {"animation/Ani_DuShiDiTu_Guang2.ExportJson", "DuShiSan2", "DuShiSan2"}},
                            m);
        // The water is a child of the ship, so it travels with it, and its scale of 1.5 m applies
        // on top of the ship's own scale m.
        addMapArmature(ship, "animation/Ani_DuShiDiTuDuShiShui.ExportJson", "DuShiShui", "DuShiShui", m * 1.5f,
                       m * 1.5f, CCPoint(70, 15), 0);
        // The button light is stretched unevenly: 0.65 m wide and 0.38 m high.
        addMapArmature(layer, "animation/DiTuAnNiu.ExportJson", "DiTuAnNiu", "Ani_Mapbutton_Light", m * 0.65f,
                       m * 0.38f, CCPoint(176, 124), kBackZ);
        break;
    }
    case kForest:
        addCentredArmatures(layer,
                            {{"animation/Ani_SenLinDiTu_shui.ExportJson", "SenLinShui", "Animation1"},
                             {"animation/Ani_SenLinDiTu_shuijian.ExportJson", "SenLinShuiJian", "SenLinShuiJian"}},
                            m);
        // In the forest map the cloud passes behind the front pieces, unlike in the ocean map.
        addCloud(layer, m, kBackZ);
        break;
    case kWest: {
        if (extension::CCArmature* smoke = addMapArmature(layer, "animation/Ani_Cowboy_Smoke.ExportJson",
                                                          "Ani_Cowboy_Smoke", "Ani_Cowboy_Smoke", m, m, kMapCentre,
                                                          kBackZ)) {
            // The smoke plays at half its exported speed.
            smoke->getAnimation()->setSpeedScale(0.5f);
        }
        struct Bird {
            CCPoint offset;
            float scale;
            float seconds;
        };
        const CCPoint first(380, 300);
        // The birds start at (380, 300), (390, 300) and (440, 300) at 1, 0.9 and 0.6 of m. Each
        // flies once to x -10 at its own height, taking 50, 55 and 50 seconds.
        for (const Bird& bird : {Bird{CCPoint(0, 0), 1.0f, 50}, Bird{CCPoint(10, 0), 0.9f, 55},
                                 Bird{CCPoint(60, 0), 0.6f, 50}}) {
            const CCPoint at = first + bird.offset;
            if (extension::CCArmature* flyer =
                    addMapArmature(layer, "animation/Ani_Cowboy_Bird.ExportJson", "Ani_Cowboy_Bird", "Ani_Cowboy_Bird",
                                   m * bird.scale, m * bird.scale, at, kBackZ)) {
                flyer->runAction(CCMoveTo::create(bird.seconds, CCPoint(-10, at.y)));
            }
        }
        // A full-size mill near the middle and a half-size one lower right.
        addWindmill(layer, m, CCPoint(195, 155));
        addWindmill(layer, m * 0.5f, CCPoint(375, 60));
        // When the particle file loads, it gives normal-blended smoke at 0.2 m scale, with 30
        // particles a second.
        if (CCParticleSystemQuad* smokeParticles = CCParticleSystemQuad::create("ParEffect/smokePar.plist")) {
            smokeParticles->setPosition(CCPoint(215, 255));
            smokeParticles->setBlendAdditive(false);
            smokeParticles->setScale(m * 0.2f);
            smokeParticles->setEmissionRate(30);
            layer->addChild(smokeParticles, kBackZ);
        }
        break;
    }
    default: break;  // no ambience for another theme
    }
}

void GameMapScene::toggleFlip(CCNode* node) {
    // The ship's sequence calls this with the ship; any node that is not a sprite is left as it
    // is.
    if (auto* sprite = dynamic_cast<CCSprite*>(node)) sprite->setFlipX(!sprite->isFlipX());
}

}  // namespace Brivel
