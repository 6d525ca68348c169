/*
 * Checks the shared CCArmatureDataManager and the ArmatureDataBatch that stages records for it.
 * The manager keeps separate stores of armature, animation and texture records by name, and a
 * later record under the same name replaces an earlier one. Records are released on removeAll and
 * on purge, nameless ones are refused, and a batch, possibly filled on another thread, is handed
 * over in one call. Each test creates a reference-counted record, adds it and releases its own
 * reference, so the holder keeps the only one, and TrackedArmature's destructor shows exactly when
 * that holder lets go.
 */
#include "engine/base/CCLog.h"
#include "engine/extension/armature/ArmatureDataBatch.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCTextureData.h"
#include "tests/support/TrackedObject.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// An armature record that notes its destruction.
class TrackedArmature : public CCArmatureData {
public:
    // Holds the log by reference, so the log must outlive the record; the destructor adds the
    // record's name to it.
    TrackedArmature(std::vector<std::string>& log, std::string recordName) : m_log(log) { name = std::move(recordName); }
    ~TrackedArmature() override { m_log.push_back(name); }

private:
    std::vector<std::string>& m_log;
};

// Creates a record of any type that has a name field and sets that name. The caller holds the
// reference from new and releases it after handing the record on.
template <class Record>
Record* named(const std::string& name) {
    auto* record = new Record();
    record->name = name;
    return record;
}

class ArmatureDataManagerTest : public ::testing::Test {
protected:
    // The manager is shared across tests, so purging after each one gives the next test an empty
    // manager.
    void TearDown() override { CCArmatureDataManager::purgeArmatureDataManager(); }
    CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }

    std::vector<std::string> destroyed;  // outlives what the manager still holds at tear-down
};

}  // namespace

TEST_F(ArmatureDataManagerTest, UnknownNamesFindNothing) {
    ASSERT_NE(manager(), nullptr);
    // Repeated calls return the same instance.
    EXPECT_EQ(manager(), CCArmatureDataManager::sharedArmatureDataManager());
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager()->getAnimationData("hero"), nullptr);
    EXPECT_EQ(manager()->getTextureData("hero"), nullptr);
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
}

TEST_F(ArmatureDataManagerTest, TheThreeStoresAreSeparateAndTheLastRecordOfANameWins) {
    auto* first = new TrackedArmature(destroyed, "first");
    auto* second = new TrackedArmature(destroyed, "second");
    manager()->addArmatureData("hero", first);
    first->release();
    manager()->addArmatureData("hero", second);
    second->release();
    // Adding second under hero released first, whose only remaining reference the manager held.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"first"}));
    EXPECT_EQ(manager()->getArmatureData("hero"), second);

    auto* animation = named<CCAnimationData>("hero");
    manager()->addAnimationData("hero", animation);
    animation->release();
    auto* texture = named<CCTextureData>("hero_arm");
    manager()->addTextureData("hero_arm", texture);
    texture->release();
    EXPECT_EQ(manager()->getAnimationData("hero"), animation);
    EXPECT_EQ(manager()->getTextureData("hero_arm"), texture);
    // A name stored in one store finds nothing in another.
    EXPECT_EQ(manager()->getTextureData("hero"), nullptr);
    EXPECT_EQ(manager()->getArmatureDatas()->count(), 1u);
    EXPECT_EQ(manager()->getAnimationDatas()->count(), 1u);
    EXPECT_EQ(manager()->getTextureDatas()->count(), 1u);

    manager()->removeAll();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager()->getAnimationData("hero"), nullptr);
    EXPECT_EQ(manager()->getTextureData("hero_arm"), nullptr);
}

TEST_F(ArmatureDataManagerTest, PurgingReleasesEveryRecord) {
    auto* record = new TrackedArmature(destroyed, "hero");
    manager()->addArmatureData("hero", record);
    record->release();
    // Purging destroys the stored record. A later manager() call still answers, and it finds
    // nothing.
    CCArmatureDataManager::purgeArmatureDataManager();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"hero"}));
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
}

TEST_F(ArmatureDataManagerTest, AnEmptyNameIsNotStored) {
    std::vector<std::string> lines;
    LogSink previous = ccSetLogSink([&lines](LogLevel, const char*, const char* message) { lines.push_back(message); });
    auto* record = named<CCArmatureData>("");
    // The nameless record is refused with one logged line and is never stored.
    manager()->addArmatureData("", record);
    record->release();
    ccSetLogSink(std::move(previous));
    EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u);
    EXPECT_EQ(lines, (std::vector<std::string>{"an armature record without a name is not stored"}));
}

TEST_F(ArmatureDataManagerTest, ABatchIsHandedOverInStagingOrder) {
    ArmatureDataBatch batch;
    EXPECT_TRUE(batch.empty());
    // Two records are staged under hero. At hand-over the later one is kept and the earlier one
    // destroyed.
    for (const char* version : {"old", "new"}) {
        auto* record = new TrackedArmature(destroyed, version);
        batch.addArmatureData("hero", record);
        record->release();
    }
    auto* animation = named<CCAnimationData>("hero");
    batch.addAnimationData("hero", animation);
    animation->release();
    auto* texture = named<CCTextureData>("arm");
    batch.addTextureData("arm", texture);
    texture->release();
    EXPECT_FALSE(batch.empty());
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);  // nothing is visible before the hand-over

    manager()->addDataBatch(batch);
    // Hand-over leaves the batch empty.
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"old"}));
    ASSERT_NE(manager()->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("hero")->name, "new");
    EXPECT_EQ(manager()->getAnimationData("hero"), animation);
    EXPECT_EQ(manager()->getTextureData("arm"), texture);
    EXPECT_EQ(animation->retainCount(), 1u);  // the manager's only
}

TEST_F(ArmatureDataManagerTest, ABatchNeverHandedOverReleasesItsRecords) {
    {
        ArmatureDataBatch batch;
        auto* record = new TrackedArmature(destroyed, "dropped");
        batch.addArmatureData("hero", record);
        record->release();
        // Move construction and then move assignment pass the single reference along. The record
        // is destroyed once, when the last holder leaves scope without ever handing it over.
        ArmatureDataBatch moved(std::move(batch));
        ArmatureDataBatch assigned;
        assigned = std::move(moved);
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"dropped"}));
}

TEST_F(ArmatureDataManagerTest, ABatchBuiltOnAnotherThreadIsHandedOverOnTheMainThread) {
    CCArmatureDataManager* main = manager();
    ArmatureDataBatch batch;
    // The loader fills only the batch, never the manager. join completes its writes before the
    // main thread hands the batch over.
    std::thread loader([&batch] {
        for (int i = 0; i < 20; ++i) {
            auto* armature = named<CCArmatureData>("armature" + std::to_string(i));
            auto* bone = named<CCBoneData>("root");
            armature->addBoneData(bone);
            bone->release();
            batch.addArmatureData(armature->name, armature);
            armature->release();
        }
    });
    loader.join();  // the loader's own queue gives the same ordering in the engine
    main->addDataBatch(batch);
    ASSERT_NE(main->getArmatureData("armature19"), nullptr);
    // Bone records added inside the loader arrive together with their armature.
    EXPECT_NE(main->getArmatureData("armature19")->getBoneData("root"), nullptr);
    EXPECT_EQ(main->getArmatureDatas()->count(), 20u);
}
