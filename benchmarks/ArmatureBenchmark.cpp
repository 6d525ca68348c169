/*
 * Builds armature records and animation data in code and registers them with the shared armature
 * data manager. It then times updating, restarting and drawing armatures made from those records.
 * makeArmatures installs the records before calling CCArmature::create, and releaseArmatures
 * purges the manager, so each benchmark installs fresh records. The drawing benchmark also fills
 * the sprite-frame cache from one generated texture and renders into an offscreen framebuffer,
 * resetting the GL draw count before each frame's visit.
 */
#include "benchmarks/BenchStage.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCTweenFunction.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

// Armature playback on the CPU: an armature of 30 bones in a binary tree (relative poses, so
// every bone also combines its record), every bone moving through a looping three-key track
// with easing. BM_ArmatureFrame advances 100 such armatures by one frame per iteration;
// BM_ArmaturePlay starts a movement on one armature, switching between two movements.
//
// BM_ArmatureDraw gives every bone an image of 24 x 24 pixels from one 256 x 256 sheet and runs
// whole frames of 100 armatures spread over a 960 x 640 framebuffer: advance, clear, draw,
// glFinish. Wall time is the frame time; process_cpu_ms is the whole process's CPU per frame,
// the rasteriser's threads included; draws_per_frame counts GL draw calls.

namespace {

// Bone count shared by the records, by every movement's tracks and by the item and bone counters.
constexpr int kBones = 30;
constexpr const char* kName = "bench";

std::string boneName(int index) { return "bone" + std::to_string(index); }

// Adds a looping movement with one track per bone, each track keyed at frames 0, duration / 2 and
// duration; for "walk" (40) that gives keys at 0, 20 and 40. phase shifts the x and skew values so
// that the two movements differ.
void addMovement(CCAnimationData* animation, const char* name, int duration, int phase) {
    auto* movement = new CCMovementData();
    movement->name = name;
    movement->duration = duration;
    movement->durationTo = 4;
    movement->loop = true;
    movement->tweenEasing = kTweenEasingNone;
    for (int bone = 0; bone < kBones; ++bone) {
        auto* track = new CCMovementBoneData();
        track->name = boneName(bone);
        const int frames[] = {0, duration / 2, duration};
        for (int k = 0; k < 3; ++k) {
            auto* key = new CCFrameData();
            key->frameID = frames[k];
            // Values cycle through small integers: bone 5 with phase 0 at key 1 gets x = 6 % 7 = 6
            // and y = 16 % 5 = 1.
            key->x = static_cast<float>((bone + phase + k) % 7);
            key->y = static_cast<float>((bone * 3 + k) % 5);
            key->skewX = key->skewY = 0.1f * static_cast<float>((bone + k + phase) % 4);
            key->scaleX = 1.0f + 0.05f * static_cast<float>(k);
            // The first key eases with a sine in-out curve and the later two with a quadratic
            // ease-out.
            key->tweenEasing = k == 0 ? kSineEaseInOut : kQuadEaseOut;
            track->addFrameData(key);
            key->release();
        }
        movement->addMovementBoneData(track);
        track->release();
    }
    animation->addMovement(movement);
    movement->release();
}

std::string frameName(int bone) { return "piece" + std::to_string(bone) + ".png"; }

// With images: every bone shows its own frame of the sheet.
void installRecords(bool withImages = false) {
    auto* armature = new CCArmatureData();
    armature->name = kName;
    armature->dataVersion = 0.3f;
    for (int bone = 0; bone < kBones; ++bone) {
        auto* record = new CCBoneData();
        record->name = boneName(bone);
        // A parent index of (bone - 1) / 2 makes a binary tree: bones 1 and 2 hang from bone 0,
        // bones 3 and 4 from bone 1, and so on up to bone 29 under bone 14.
        if (bone > 0) record->parentName = boneName((bone - 1) / 2);
        record->x = 10.0f;
        if (withImages) {
            auto* display = new CCSpriteDisplayData();
            display->displayName = frameName(bone);
            record->addDisplayData(display);
            display->release();
        }
        armature->addBoneData(record);
        record->release();
    }
    auto* animation = new CCAnimationData();
    animation->name = kName;
    addMovement(animation, "walk", 40, 0);
    addMovement(animation, "run", 20, 3);
    // Both records are registered under kName, which is also the name passed to
    // CCArmature::create.
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureData(kName, armature);
    manager->addAnimationData(kName, animation);
    armature->release();
    animation->release();
}

// Armatures are created inside a pushed autorelease pool and each one is retained, so it outlives
// the pop. unscheduleUpdate keeps the scheduler from updating them, so only the benchmark's own
// update calls move them forward.
std::vector<CCArmature*> makeArmatures(int count, bool withImages = false) {
    // Makes sure the headless GL context exists before any record is installed or any armature is
    // created.
    testsupport::GLTestContext::shared();
    installRecords(withImages);
    std::vector<CCArmature*> armatures;
    CCPoolManager::sharedPoolManager()->push();
    for (int i = 0; i < count; ++i) {
        CCArmature* armature = CCArmature::create(kName);
        armature->retain();
        armature->unscheduleUpdate();
        armatures.push_back(armature);
    }
    CCPoolManager::sharedPoolManager()->pop();
    return armatures;
}

void releaseArmatures(std::vector<CCArmature*>& armatures) {
    for (CCArmature* armature : armatures) armature->release();
    armatures.clear();
    // Purging the shared data manager drops the installed records, so the next makeArmatures
    // starts from nothing.
    CCArmatureDataManager::purgeArmatureDataManager();
}

void BM_ArmatureFrame(benchmark::State& state) {
    std::vector<CCArmature*> armatures = makeArmatures(static_cast<int>(state.range(0)));
    for (std::size_t i = 0; i < armatures.size(); ++i) {
        // Odd indices play "walk" (40 frames) and even ones play "run" (20 frames), so half the
        // armatures are in each movement.
        armatures[i]->getAnimation()->play(i % 2 ? "walk" : "run");
    }
    // The value getAnimationInternal returns for the first armature is used as the step for every
    // armature's update.
    const float dt = armatures.front()->getAnimation()->getAnimationInternal();
    for (auto _ : state) {
        for (CCArmature* armature : armatures) armature->update(dt);
    }
    // Items are bone updates: 100 armatures times 30 bones makes 3,000 per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(armatures.size()) * kBones);
    releaseArmatures(armatures);
}
BENCHMARK(BM_ArmatureFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ArmaturePlay(benchmark::State& state) {
    std::vector<CCArmature*> armatures = makeArmatures(1);
    CCArmatureAnimation* animation = armatures.front()->getAnimation();
    bool walk = false;
    for (auto _ : state) {
        // Flipping the movement each iteration makes every play call switch movements rather than
        // restart the one already playing.
        walk = !walk;
        animation->play(walk ? "walk" : "run");
    }
    releaseArmatures(armatures);
}
BENCHMARK(BM_ArmaturePlay)->Unit(benchmark::kMicrosecond);

constexpr int kSheetSide = 256;
constexpr int kPieceSide = 24;

// One sheet of opaque pieces, each a frame of the sprite-frame cache.
void addSheetFrames() {
    // An RGBA8888 buffer: red follows the column, green the row, blue is fixed at 128 and alpha at
    // 255, so every pixel is opaque.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSheetSide) * kSheetSide * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::size_t pixel = i / 4;
        pixels[i] = static_cast<std::uint8_t>(pixel % kSheetSide);
        pixels[i + 1] = static_cast<std::uint8_t>(pixel / kSheetSide);
        pixels[i + 2] = 128;
        pixels[i + 3] = 255;
    }
    auto* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, kSheetSide, kSheetSide,
                          CCSize(kSheetSide, kSheetSide));
    // perRow is 256 / 24 = 10, so bone 23 lands in column 3, row 2, with its rect origin at (72,
    // 48); the 30 pieces fill three rows, 72 pixels of the sheet's height.
    constexpr int perRow = kSheetSide / kPieceSide;
    for (int bone = 0; bone < kBones; ++bone) {
        const CCRect rect(static_cast<float>(bone % perRow * kPieceSide), static_cast<float>(bone / perRow * kPieceSide),
                          kPieceSide, kPieceSide);
        CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, rect, false, CCPoint(0, 0),
                                                                CCSize(kPieceSide, kPieceSide));
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(frame, frameName(bone).c_str());
    }
    texture->release();
}

void BM_ArmatureDraw(benchmark::State& state) {
    benchstage::OffscreenFrame framebuffer(benchstage::kScreenWidth, benchstage::kScreenHeight);
    if (!framebuffer.complete()) {
        state.SkipWithError("no 960 x 640 framebuffer object");
        return;
    }
    // This pool collects whatever is autoreleased during setup, such as the created frames and the
    // root node, until the matching pop at the end.
    CCPoolManager::sharedPoolManager()->push();
    addSheetFrames();
    const int count = static_cast<int>(state.range(0));
    std::vector<CCArmature*> armatures = makeArmatures(count, true);
    CCNode* root = CCNode::create();
    for (int i = 0; i < count; ++i) {
        armatures[i]->getAnimation()->play(i % 2 ? "walk" : "run");
        // Places the armatures on a grid of 10 columns 90 points apart and rows 60 points apart,
        // starting at (40, 40). Armature 57 sits at (670, 340), and the last row of 100 armatures
        // is at y = 580, inside the 640-pixel height.
        armatures[i]->setPosition(CCPoint(static_cast<float>(40 + i % 10 * 90), static_cast<float>(40 + i / 10 * 60)));
        root->addChild(armatures[i]);
    }

    const float dt = armatures.front()->getAnimation()->getAnimationInternal();
    unsigned int draws = 0;
    const auto frame = [&] {
        for (CCArmature* armature : armatures) armature->update(dt);
        glClear(GL_COLOR_BUFFER_BIT);
        // The draw counter is reset after the clear and read before glFinish, so draws counts only
        // the calls from the visit and the final flush.
        ccResetGLDraws();
        root->visit();
        CCQuadBatcher::shared().flush();  // the end of the frame
        draws = ccGetGLDraws();
        glFinish();
    };
    frame();  // atlases grow to their size outside the timing
    // CPU time is taken around the whole timed loop, and kAvgIterations divides it by the
    // iteration count, which gives CPU milliseconds per frame.
    const double start = benchstage::processSeconds();
    for (auto _ : state) frame();
    state.counters["process_cpu_ms"] =
        benchmark::Counter((benchstage::processSeconds() - start) * 1e3, benchmark::Counter::kAvgIterations);
    // draws holds the count from the last frame only.
    state.counters["draws_per_frame"] = draws;
    state.counters["bones"] = count * kBones;

    // The children are removed before the armatures are released, so root no longer refers to them
    // when those references go.
    root->removeAllChildren();
    releaseArmatures(armatures);
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    // Pops the pool pushed at the top, after the frame cache has been purged.
    CCPoolManager::sharedPoolManager()->pop();
}
BENCHMARK(BM_ArmatureDraw)->Arg(100)->ArgName("armatures")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
