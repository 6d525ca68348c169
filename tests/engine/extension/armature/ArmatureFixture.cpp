/*
 * Builds armature and animation records in memory, registers them with the shared data manager,
 * and provides a gtest fixture that makes, holds and steps armatures. Each add helper creates a
 * record, gives it to its container, and drops the creation reference, so the container becomes
 * the sole owner. The returned pointer stays valid only as long as that container. The fixture
 * pushes an autorelease pool in SetUp and pops it in TearDown, after it has released its own
 * armatures and before it purges the data manager.
 */
#include "tests/engine/extension/armature/ArmatureFixture.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "tests/support/GLTestContext.h"

#include <algorithm>

using namespace engine2d;
using namespace engine2d::extension;

namespace armaturetest {

namespace {

// The caller must have handed the record to a container that retains it; otherwise this release
// frees it.
template <class Record>
Record* handOver(Record* record) {
    record->release();  // the container holds it now
    return record;
}

}  // namespace

CCBoneData* addBone(CCArmatureData* armature, const std::string& name, const std::string& parentName) {
    auto* bone = new CCBoneData();
    bone->name = name;
    bone->parentName = parentName;
    armature->addBoneData(bone);
    return handOver(bone);
}

CCMovementData* addMovement(CCAnimationData* animation, const std::string& name, int duration, int durationTo,
                            bool loop, int durationTween, int tweenEasing) {
    auto* movement = new CCMovementData();
    movement->name = name;
    movement->duration = duration;
    movement->durationTo = durationTo;
    movement->durationTween = durationTween;
    movement->loop = loop;
    movement->tweenEasing = tweenEasing;
    animation->addMovement(movement);
    return handOver(movement);
}

CCMovementBoneData* addTrack(CCMovementData* movement, const std::string& boneName) {
    auto* track = new CCMovementBoneData();
    track->name = boneName;
    movement->addMovementBoneData(track);
    return handOver(track);
}

// A null display is replaced by a fresh CCDisplayData whose creation reference is dropped here. A
// given display is retained first, so the final release leaves the caller's own reference
// untouched.
void addDisplay(CCBoneData* bone, CCDisplayData* display) {
    if (!display) {
        display = new CCDisplayData();
    } else {
        display->retain();
    }
    bone->addDisplayData(display);
    display->release();
}

CCFrameData* addKey(CCMovementBoneData* track, int frameID, float x, float y) {
    auto* key = new CCFrameData();
    key->frameID = frameID;
    key->x = x;
    key->y = y;
    track->addFrameData(key);
    return handOver(key);
}

// The node replaces the display of entry 0, which is then made current. The assertion returns only
// from this helper, so the test goes on after the failure is recorded.
void showOnBone(CCBone* bone, CCNode* node) {
    CCDecorativeDisplay* entry = bone->getDisplayManager()->getDecorativeDisplayByIndex(0);
    ASSERT_NE(entry, nullptr);
    entry->setDisplay(node);
    bone->getDisplayManager()->setCurrentDecorativeDisplay(entry);
}

ArmatureRecords::ArmatureRecords(const std::string& name, float dataVersion)
    : armature(new CCArmatureData()), animation(new CCAnimationData()) {
    armature->name = name;
    armature->dataVersion = dataVersion;
    animation->name = name;
}

// The records passed to addBone, addMovement and addTrack are owned by these two top-level records
// and go with them.
ArmatureRecords::~ArmatureRecords() {
    armature->release();
    animation->release();
}

void ArmatureRecords::install() const {
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureData(armature->name, armature);
    manager->addAnimationData(animation->name, animation);
}

void ArmatureFixture::SetUp() {
    testsupport::GLTestContext::shared();
    CCPoolManager::sharedPoolManager()->push();
}

// Updates are unscheduled before each release, and the pool is popped afterwards so objects
// autoreleased during the test are drained. The purge then gives the next test an empty data
// manager.
void ArmatureFixture::TearDown() {
    for (CCArmature* armature : m_armatures) {
        armature->unscheduleUpdate();
        armature->release();
    }
    m_armatures.clear();
    CCPoolManager::sharedPoolManager()->pop();
    CCArmatureDataManager::purgeArmatureDataManager();
}

CCArmature* ArmatureFixture::make(const std::string& name) {
    CCArmature* armature = CCArmature::create(name);
    // For an unknown name, create returns null; nothing is retained or tracked, and null goes back
    // to the test.
    if (armature) {
        armature->retain();
        m_armatures.push_back(armature);
    }
    return armature;
}

// An armature the fixture does not hold is ignored. Otherwise the fixture's reference is released
// now instead of in TearDown.
void ArmatureFixture::forget(CCArmature* armature) {
    auto found = std::find(m_armatures.begin(), m_armatures.end(), armature);
    if (found == m_armatures.end()) return;
    m_armatures.erase(found);
    armature->unscheduleUpdate();
    armature->release();
}

// Each update advances one animation interval, so the frames argument counts animation frames.
void ArmatureFixture::step(CCArmature* armature, int frames) {
    const float dt = armature->getAnimation()->getAnimationInternal();
    for (int i = 0; i < frames; ++i) armature->update(dt);
}

}  // namespace armaturetest
