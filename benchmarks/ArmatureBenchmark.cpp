#include "engine/base/CCAutoreleasePool.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCTweenFunction.h"
#include "tests/support/GLTestContext.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

// Armature playback on the CPU: an armature of 30 bones in a binary tree (relative poses, so
// every bone also combines its record), every bone moving through a looping three-key track
// with easing. BM_ArmatureFrame advances 100 such armatures by one frame per iteration;
// BM_ArmaturePlay starts a movement on one armature, switching between two movements.

namespace {

constexpr int kBones = 30;
constexpr const char* kName = "bench";

std::string boneName(int index) { return "bone" + std::to_string(index); }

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
            key->x = static_cast<float>((bone + phase + k) % 7);
            key->y = static_cast<float>((bone * 3 + k) % 5);
            key->skewX = key->skewY = 0.1f * static_cast<float>((bone + k + phase) % 4);
            key->scaleX = 1.0f + 0.05f * static_cast<float>(k);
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

void installRecords() {
    auto* armature = new CCArmatureData();
    armature->name = kName;
    armature->dataVersion = 0.3f;
    for (int bone = 0; bone < kBones; ++bone) {
        auto* record = new CCBoneData();
        record->name = boneName(bone);
        if (bone > 0) record->parentName = boneName((bone - 1) / 2);
        record->x = 10.0f;
        armature->addBoneData(record);
        record->release();
    }
    auto* animation = new CCAnimationData();
    animation->name = kName;
    addMovement(animation, "walk", 40, 0);
    addMovement(animation, "run", 20, 3);
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureData(kName, armature);
    manager->addAnimationData(kName, animation);
    armature->release();
    animation->release();
}

std::vector<CCArmature*> makeArmatures(int count) {
    testsupport::GLTestContext::shared();
    installRecords();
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
    CCArmatureDataManager::purgeArmatureDataManager();
}

void BM_ArmatureFrame(benchmark::State& state) {
    std::vector<CCArmature*> armatures = makeArmatures(static_cast<int>(state.range(0)));
    for (std::size_t i = 0; i < armatures.size(); ++i) {
        armatures[i]->getAnimation()->play(i % 2 ? "walk" : "run");
    }
    const float dt = armatures.front()->getAnimation()->getAnimationInternal();
    for (auto _ : state) {
        for (CCArmature* armature : armatures) armature->update(dt);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(armatures.size()) * kBones);
    releaseArmatures(armatures);
}
BENCHMARK(BM_ArmatureFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ArmaturePlay(benchmark::State& state) {
    std::vector<CCArmature*> armatures = makeArmatures(1);
    CCArmatureAnimation* animation = armatures.front()->getAnimation();
    bool walk = false;
    for (auto _ : state) {
        walk = !walk;
        animation->play(walk ? "walk" : "run");
    }
    releaseArmatures(armatures);
}
BENCHMARK(BM_ArmaturePlay)->Unit(benchmark::kMicrosecond);

}  // namespace
