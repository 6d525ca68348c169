// The background loader, driven by stepping the director: no test sleeps. Files are parsed on
// the loader thread while frames run; waitForLoaderIdle makes the hand-over points certain.
// Runs under ThreadSanitizer too (the suite name selects it).

#include "engine/base/CCAutoreleasePool.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "tests/engine/extension/armature/ArmatureFileStage.h"
#include "tests/support/ThreadsAtExit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

namespace {

// A requester noting each progress call and the frame it came on.
class ProgressLog : public CCObject {
public:
    // Holds a reference to the fixture's frame counter, so each progress call records the frame
    // running at the time of the call. The fixture must outlive this object.
    explicit ProgressLog(const int& frameNumber) : m_frameNumber(frameNumber) {}

    // The value and frame are recorded before the reaction runs, so a reaction that checks
    // values.size() sees its own call already counted.
    void onProgress(float progress) {
        values.push_back(progress);
        frames.push_back(m_frameNumber);
        if (reaction) reaction(progress);
    }

    std::vector<float> values;
    std::vector<int> frames;
    std::function<void(float)> reaction;

private:
    const int& m_frameNumber;
};

// Builds a small export in which both the armature and the animation are named "Many" + number and
// the only key has that number as its frame id. Version 0.5 keeps the id exactly as written, so
// each stored record shows which file it came from.
std::string numberedExport(int number) {
    const std::string name = "Many" + std::to_string(number);
    return "{\"armature_data\": [{\"name\": \"" + name + "\", \"version\": 0.5, \"bone_data\": [{\"name\": \"root\"}]}]," +
           "\"animation_data\": [{\"name\": \"" + name + "\", \"mov_data\": [{\"name\": \"m\", \"mov_bone_data\": " +
           "[{\"name\": \"root\", \"frame_data\": [{\"fi\": " + std::to_string(number) + "}]}]}]}]}";
}

class ArmatureLoaderThreads : public armaturetest::ArmatureFileStage {
protected:
    // The progress log is made after the stage is set up and is tied to this fixture's frame
    // counter.
    void SetUp() override {
        ArmatureFileStage::SetUp();
        progress = new ProgressLog(frameNumber);
    }

    // This drops the fixture's own reference, the one the tests expect to be the only one left,
    // with retain count 1.
    void TearDown() override {
        ArmatureFileStage::TearDown();
        progress->release();
    }

    // With withTarget false, the file is queued with neither a target nor a selector, so no
    // progress is reported for it.
    void queue(const char* path, bool withTarget = true) {
        manager()->addArmatureFileInfoAsync(path, withTarget ? progress : nullptr,
                                            withTarget ? scheduleSelector(&ProgressLog::onProgress) : nullptr);
    }

    // The counter goes up before each frame, so the first frame is numbered 1, and a call recorded
    // as frame 0 would have come from inside queue().
    void runFrames(int count) {
        for (int index = 0; index < count; ++index) {
            ++frameNumber;
            frame();
        }
    }

    // Lets the loader read everything queued, then runs enough frames to hand it all over.
    void finishLoading(int files) {
        // This blocks until the loader has parsed every queued file. After that, each following
        // frame hands over one file. For example, three files need the starting tick, three
        // hand-over frames and one spare: 3 + 2 = 5 frames.
        reader()->waitForLoaderIdle();
        runFrames(files + 2);  // the step's first tick only starts its timer
    }

    // Starts at 0 so the frames of the current test count from 1.
    int frameNumber = 0;
    ProgressLog* progress = nullptr;
};

}  // namespace

TEST_F(ArmatureLoaderThreads, OneFileReportsCompletionOnceOnALaterFrame) {
    CCAutoreleasePool* mainPool = CCPoolManager::sharedPoolManager()->getCurrentPool();
    const unsigned int pooled = mainPool->count();
    queue("armature/hero.ExportJson");
    EXPECT_TRUE(progress->values.empty());
    reader()->waitForLoaderIdle();
    EXPECT_EQ(manager()->getArmatureData("Hero"), nullptr);  // parsed, but not handed over yet
    EXPECT_EQ(mainPool->count(), pooled);  // the loader's objects never reach the main thread's pool
    runFrames(5);
    // Exactly one report, 1.0, made on a frame and not inside the queue call.
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f}));
    EXPECT_GE(progress->frames[0], 1);
    ASSERT_NE(manager()->getArmatureData("Hero"), nullptr);
    EXPECT_NE(manager()->getAnimationData("Hero"), nullptr);
    EXPECT_NE(manager()->getTextureData("hero/body"), nullptr);
}

// Progress is the share of the batch handed over. Three files give 1/3, 2/3 and 1, each reported
// on a later frame than the one before.
TEST_F(ArmatureLoaderThreads, ThreeFilesReportThirdsOnThreeFrames) {
    queue("armature/hero.ExportJson");
    queue("armature/knight.xml");
    queue("armature/legacy.json");
    finishLoading(3);
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
    ASSERT_EQ(progress->frames.size(), 3u);
    EXPECT_LT(progress->frames[0], progress->frames[1]);
    EXPECT_LT(progress->frames[1], progress->frames[2]);
    EXPECT_NE(manager()->getArmatureData("Hero"), nullptr);
    EXPECT_NE(manager()->getArmatureData("Knight"), nullptr);
    EXPECT_NE(manager()->getArmatureData("Old"), nullptr);
}

TEST_F(ArmatureLoaderThreads, APathReadBeforeReportsAtOnceAndQueuesNothing) {
    manager()->addArmatureFileInfo("armature/hero.ExportJson");
    queue("armature/hero.ExportJson");
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f}));  // nothing pending

    queue("armature/legacy.json");
    queue("armature/legacy.json");  // queued already: reports the progress so far
    // Queuing the same pending file again reports the batch's progress right away: 0 of 1 handed
    // over gives 0.0.
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f, 0.0f}));
    finishLoading(1);
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f, 0.0f, 1.0f}));
}

// Reading a queued file directly stores it at once. When the loader's copy arrives later it still
// counts toward progress, but it does not replace the stored record.
TEST_F(ArmatureLoaderThreads, AQueuedFileWantedAtOnceIsReadAtOnceAndStillReportsOnce) {
    queue("armature/hero.ExportJson");
    manager()->addArmatureFileInfo("armature/hero.ExportJson");
    CCArmatureData* hero = manager()->getArmatureData("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(manager()->getAnimationData("Hero"), nullptr);
    finishLoading(1);
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f}));
    EXPECT_EQ(manager()->getArmatureData("Hero"), hero);  // the loader's copy is not stored again
}

// The direct read of a missing file fails and stores nothing. The queued request still finishes on
// the loader and reports 1.0.
TEST_F(ArmatureLoaderThreads, AQueuedFileThatCannotBeReadAtOnceIsSettledByTheLoader) {
    queue("armature/missing.ExportJson");
    manager()->addArmatureFileInfo("armature/missing.ExportJson");
    finishLoading(1);
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f}));
    queue("armature/missing.ExportJson");  // forgotten: asked for again, it is queued again
    EXPECT_EQ(progress->values.size(), 1u);
    finishLoading(1);
    // The second request reports only after its own hand-over, which makes two reports in all.
    EXPECT_EQ(progress->values.size(), 2u);
}

TEST_F(ArmatureLoaderThreads, WithoutTargetOrSelectorNothingIsCalledAndTheTargetIsReleased) {
    queue("armature/hero.ExportJson", false);
    manager()->addArmatureFileInfoAsync("armature/legacy.json", progress, nullptr);
    // A target with no selector is still retained while its file is queued: the test's reference
    // plus the queue's makes 2. It is released after the hand-over and never called.
    EXPECT_EQ(progress->retainCount(), 2u);  // held while queued
    finishLoading(2);
    EXPECT_TRUE(progress->values.empty());
    EXPECT_EQ(progress->retainCount(), 1u);
    EXPECT_NE(manager()->getArmatureData("Hero"), nullptr);
    EXPECT_NE(manager()->getArmatureData("Old"), nullptr);
}

// The background loader reads a file with any other extension as XML, so effect.txt gives the
// record "Effect".
TEST_F(ArmatureLoaderThreads, FilesOfOtherExtensionsAreReadAsXml) {
    queue("armature/effect.txt");
    finishLoading(1);
    EXPECT_NE(manager()->getArmatureData("Effect"), nullptr);
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f}));
}

// Reads the reader's retain count while nothing is queued, to compare against later.
TEST_F(ArmatureLoaderThreads, TheStepStopsAfterTheLastFileAndANewBatchCountsAfresh) {
    const unsigned int idle = reader()->retainCount();
    queue("armature/hero.ExportJson");
    queue("armature/legacy.json");
    EXPECT_GT(reader()->retainCount(), idle);  // the scheduler holds the reader while it steps
    finishLoading(2);
    EXPECT_EQ(reader()->retainCount(), idle);
    // The stepping stops after the last file of a batch. A later request then starts a new batch
    // whose count starts at zero, so one file reports 1.0 and not 1/3.
    EXPECT_EQ(progress->values, (std::vector<float>{0.5f, 1.0f}));

    queue("armature/knight.xml");
    finishLoading(1);
    EXPECT_EQ(progress->values, (std::vector<float>{0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(reader()->retainCount(), idle);
}

// Failed files still count toward progress, so five files report in steps of 0.2 whichever of them
// fail. Each failure is logged once, and the other files are stored.
TEST_F(ArmatureLoaderThreads, DamagedFilesFailAloneAndTheOthersLoad) {
    queue("armature/hero.ExportJson");
    queue("armature/broken.xml");
    queue("armature/missing.json");
    queue("armature/truncated.ExportJson");
    queue("armature/knight.xml");
    finishLoading(5);
    EXPECT_EQ(progress->values, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
    EXPECT_NE(manager()->getArmatureData("Hero"), nullptr);
    EXPECT_NE(manager()->getArmatureData("Knight"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("Broken"), nullptr);
    EXPECT_EQ(logLinesWith("cannot read 'armature/broken.xml'").size(), 1u);
    EXPECT_EQ(logLinesWith("cannot read 'armature/missing.json'").size(), 1u);
    EXPECT_EQ(logLinesWith("cannot read 'armature/truncated.ExportJson'").size(), 1u);

    // A failed file is not remembered: once it is whole it loads.
    writeArchive(fixtureEntries({{"armature/missing.json", testsupport::toBytes(armaturetest::fixtureText("legacy.json"))}}));
    queue("armature/missing.json");
    finishLoading(1);
    EXPECT_NE(manager()->getArmatureData("Old"), nullptr);
}

// Sheets named by a queued file are loaded at the hand-over, so they are not in the frame cache
// while the parsed file waits on the loader.
TEST_F(ArmatureLoaderThreads, SheetsListedByAQueuedFileLoadWithItsRecords) {
    queue("armature/hero.ExportJson");
    reader()->waitForLoaderIdle();
    EXPECT_EQ(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("hero/body.png"), nullptr);
    runFrames(3);
    EXPECT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("hero/body.png"), nullptr);
}

TEST_F(ArmatureLoaderThreads, XmlTracksFindArmaturesStoredBeforeTheFileWasQueued) {
    const char* skeleton = R"(<s><armatures><armature name="A"><b name="c" parent="p"/><b name="p"/></armature></armatures></s>)";
    const char* motion = R"(<s><animations><animation name="A"><mov name="m">
          <b name="c"><f engine2d_x="15" dr="1"/></b><b name="p"><f engine2d_x="10" dr="1"/></b>
        </mov></animation></animations></s>)";
    writeArchive(fixtureEntries({{"split/skeleton.xml", testsupport::toBytes(skeleton)},
                                 {"split/motion.xml", testsupport::toBytes(motion)}}));
    // The skeleton is stored before the motion file is queued, and removeAll runs before the
    // motion file is handed over.
    manager()->addArmatureFileInfo("split/skeleton.xml");
    queue("split/motion.xml");
    manager()->removeAll();  // the queued file still sees the armature stored when it was queued
    finishLoading(1);
    const CCFrameData* child = manager()->getAnimationData("A")->getMovement("m")->getMovementBoneData("c")->getFrameData(0);
    // 5 is the child's 15 less its parent's 10, which needs the parent link that "c" had when the
    // file was queued.
    EXPECT_NEAR(child->x, 5.0f, 1e-4);
}

// The loader reads a copy of the stored bones taken when each file was queued, so the main
// thread may change the records meanwhile.
TEST_F(ArmatureLoaderThreads, StoredBonesMayChangeWhileXmlFilesLoad) {
    constexpr int kFiles = 12;
    const char* skeleton = R"(<s><armatures><armature name="A"><b name="c" parent="p"/><b name="p"/></armature></armatures></s>)";
    std::vector<testsupport::ZipEntry> extra{{"split/skeleton.xml", testsupport::toBytes(skeleton)}};
    for (int number = 0; number < kFiles; ++number) {
        const std::string motion = R"(<s><animations><animation name="A"><mov name="m)" + std::to_string(number) +
                                   R"("><b name="c"><f engine2d_x="15" dr="1"/></b><b name="p"><f engine2d_x="10" dr="1"/></b>
            </mov></animation></animations></s>)";
        extra.push_back({"moves/" + std::to_string(number) + ".xml", testsupport::toBytes(motion)});
    }
    writeArchive(fixtureEntries(extra));
    manager()->addArmatureFileInfo("split/skeleton.xml");
    for (int number = 0; number < kFiles; ++number) queue(("moves/" + std::to_string(number) + ".xml").c_str());

    // While the files load, "c" loses its parent and the armature gains bones.
    for (int number = 0; number < kFiles; ++number) {
        // Each round replaces "c" with a bone that has no parent and adds a new bone named "extra"
        // + number. The armature holds the added bones, so the test drops its own reference to
        // each one.
        CCArmatureData* armature = manager()->getArmatureData("A");
        for (const std::string& name : {std::string("c"), "extra" + std::to_string(number)}) {
            auto* bone = new CCBoneData();
            bone->name = name;
            armature->addBoneData(bone);
            bone->release();
        }
        // One frame per round mixes hand-overs with the changes to the stored bones.
        runFrames(1);
    }
    finishLoading(kFiles);

    ASSERT_EQ(progress->values.size(), static_cast<std::size_t>(kFiles));
    // The last file is handed over after every change has been made, yet it was still queued
    // before any of them.
    const CCMovementData* movement = manager()->getAnimationData("A")->getMovement("m" + std::to_string(kFiles - 1));
    ASSERT_NE(movement, nullptr);
    EXPECT_NEAR(movement->getMovementBoneData("c")->getFrameData(0)->x, 5.0f, 1e-4);  // still the child of "p"
}

TEST_F(ArmatureLoaderThreads, AProgressHandlerMayQueueTheNextFile) {
    // The handler queues a second file from inside the first file's completion report. The first
    // call already counts itself, so it sees values.size() == 1.
    progress->reaction = [this](float value) {
        if (value == 1.0f && progress->values.size() == 1) queue("armature/knight.xml");
    };
    queue("armature/hero.ExportJson");
    finishLoading(1);
    // A second wait and run of frames is needed for the file queued from inside the handler.
    finishLoading(1);
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_NE(manager()->getArmatureData("Knight"), nullptr);
}

// Purging with files queued ends the loader thread and releases the requester, leaving only the
// test's reference. No report arrives on any later frame.
TEST_F(ArmatureLoaderThreads, PurgingWithFilesQueuedEndsTheThreadAndReleasesTheRequesters) {
    queue("armature/hero.ExportJson");
    queue("armature/knight.xml");
    queue("armature/legacy.json");
    runFrames(1);
    CCDataReaderHelper::purgeDataReaderHelper();
    EXPECT_EQ(progress->retainCount(), 1u);
    runFrames(3);
    EXPECT_TRUE(progress->values.empty());

    // A new reader starts a new loader.
    queue("armature/effect.txt");
    finishLoading(1);
    EXPECT_EQ(progress->values, (std::vector<float>{1.0f}));
}

// The handler purges the reader on the first report. The first file is already stored by then, and
// the second is dropped without being reported.
TEST_F(ArmatureLoaderThreads, AProgressHandlerMayEndTheReader) {
    progress->reaction = [](float) { CCDataReaderHelper::purgeDataReaderHelper(); };
    queue("armature/hero.ExportJson");
    queue("armature/legacy.json");
    finishLoading(2);
    EXPECT_EQ(progress->values, (std::vector<float>{0.5f}));  // the second file was dropped
    EXPECT_EQ(progress->retainCount(), 1u);
    EXPECT_NE(manager()->getArmatureData("Hero"), nullptr);
}

TEST_F(ArmatureLoaderThreads, TheProcessMayEndWhileFilesAreQueued) {
    // The flag is saved here so it can be restored after the death test; otherwise it would change
    // the style for every test that follows.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts afresh, not forked mid-test
    EXPECT_EXIT(
        {
            queue("armature/hero.ExportJson");
            queue("armature/knight.xml");
            queue("armature/legacy.json");
            testsupport::exitAfterQuittingSdl(0);  // the loader thread is joined on the way out
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Twenty files are queued with one frame after each, so hand-overs overlap parsing. Each stored
// record is then checked by its frame id, which must match its file's number.
TEST_F(ArmatureLoaderThreads, ManyFilesLoadWhileFramesRun) {
    constexpr int kFiles = 20;
    std::vector<testsupport::ZipEntry> extra;
    for (int number = 0; number < kFiles; ++number) {
        extra.push_back({"many/" + std::to_string(number) + ".ExportJson", testsupport::toBytes(numberedExport(number))});
    }
    writeArchive(fixtureEntries(extra));
    for (int number = 0; number < kFiles; ++number) {
        queue(("many/" + std::to_string(number) + ".ExportJson").c_str());
        runFrames(1);  // hand-overs race with parsing
    }
    finishLoading(kFiles);
    ASSERT_EQ(progress->values.size(), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(progress->values.back(), 1.0f);
    for (int number = 0; number < kFiles; ++number) {
        const std::string name = "Many" + std::to_string(number);
        SCOPED_TRACE(name);
        ASSERT_NE(manager()->getArmatureData(name), nullptr);
        const CCMovementBoneData* track = manager()->getAnimationData(name)->getMovement("m")->getMovementBoneData("root");
        EXPECT_EQ(track->getFrameData(0)->frameID, number);
    }
}

// Each file is queued without a target and waited on one at a time. No finishLoading is used, so
// kFiles + 2 frames hand the files over: one per file plus the starting tick and one spare.
TEST_F(ArmatureLoaderThreads, ARequestPushedRightAfterTheLoaderWentIdleIsRead) {
    std::vector<testsupport::ZipEntry> extra;
    constexpr int kFiles = 30;
    for (int number = 0; number < kFiles; ++number) {
        extra.push_back({"wake/" + std::to_string(number) + ".json", testsupport::toBytes(numberedExport(number))});
    }
    writeArchive(fixtureEntries(extra));
    // Each request arrives as the loader has just gone back to waiting; a lost wake-up would
    // leave waitForLoaderIdle blocked.
    for (int number = 0; number < kFiles; ++number) {
        queue(("wake/" + std::to_string(number) + ".json").c_str(), false);
        reader()->waitForLoaderIdle();
    }
    runFrames(kFiles + 2);
    EXPECT_NE(manager()->getArmatureData("Many" + std::to_string(kFiles - 1)), nullptr);
}
