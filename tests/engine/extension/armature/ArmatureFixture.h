#pragma once

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCDisplayData.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace armaturetest {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        m_previous = engine2d::ccSetLogSink(
            [this](engine2d::LogLevel, const char*, const char* message) { lines.push_back(message); });
    }
    ~LogCapture() { engine2d::ccSetLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    engine2d::LogSink m_previous;
};

// Records made in code, each owned by the record (or manager) it is added to.
engine2d::extension::CCBoneData* addBone(engine2d::extension::CCArmatureData* armature, const std::string& name,
                                         const std::string& parentName = {});
engine2d::extension::CCMovementData* addMovement(engine2d::extension::CCAnimationData* animation,
                                                 const std::string& name, int duration, int durationTo,
                                                 bool loop, int durationTween = 0, int tweenEasing = 0);
engine2d::extension::CCMovementBoneData* addTrack(engine2d::extension::CCMovementData* movement,
                                                  const std::string& boneName);
// A display record on the bone (a sprite record with no name when none is given).
void addDisplay(engine2d::extension::CCBoneData* bone, engine2d::extension::CCDisplayData* display = nullptr);
engine2d::extension::CCFrameData* addKey(engine2d::extension::CCMovementBoneData* track, int frameID, float x,
                                         float y = 0.0f);

// Shows a node made by the test as the bone's display (entry 0 of its list).
void showOnBone(engine2d::extension::CCBone* bone, engine2d::CCNode* node);

// A skeleton and its animations under one name, stored in the data manager by install.
struct ArmatureRecords {
    explicit ArmatureRecords(const std::string& name, float dataVersion = 0.1f);
    ~ArmatureRecords();
    ArmatureRecords(const ArmatureRecords&) = delete;
    ArmatureRecords& operator=(const ArmatureRecords&) = delete;

    void install() const;

    engine2d::extension::CCArmatureData* armature;
    engine2d::extension::CCAnimationData* animation;
};

// Armature tests: a GL context (armatures take a shader program), a fresh autorelease pool, a
// clean data manager, and armatures unscheduled at the end so no test leaves one behind.
class ArmatureFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An armature of installed records, held by the fixture until the end of the test.
    engine2d::extension::CCArmature* make(const std::string& name);
    // Lets the fixture forget an armature the test hands to someone else (or destroys).
    void forget(engine2d::extension::CCArmature* armature);

    // One frame of the armature's own clock: the player's seconds per frame.
    static void step(engine2d::extension::CCArmature* armature, int frames = 1);

private:
    std::vector<engine2d::extension::CCArmature*> m_armatures;
};

}  // namespace armaturetest
