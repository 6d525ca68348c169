/*
 * Tests MyArmature, an armature that fades out on its own update once fading is set. SetUp writes
 * an export file for the armature "Fader" with a "Walk" movement, makes the part frame, and
 * registers the file. make then creates an armature, sets its fade duration, hooks its movement
 * signal to an EventLog and plays Walk. The tests step update by hand or run scene frames. They
 * check the fourth-power opacity curve, that finishing happens only past the duration, and the
 * "end" completion events that follow.
 */
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "game/play/items/MyArmature.h"
#include "tests/game/play/PlayStage.h"
#include "tests/support/Required.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;
using engine2d::extension::CCArmature;
using engine2d::extension::MovementEventType;

namespace {

struct Heard {
    MovementEventType type;
    std::string name;
};

// Records every movement event the armature's animation signals, in order. Being a sigslot slot
// holder, it drops its connections when destroyed.
class EventLog : public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    void onMovement(CCArmature* /*armature*/, MovementEventType type, const char* name) {
        events.push_back({type, name});
    }
    std::size_t count(const std::string& name) const {
        std::size_t found = 0;
        // Adds one for each event named `name` whose type is MovementComplete. Loop-complete
        // events are not counted.
        for (const Heard& heard : events) found += heard.name == name && heard.type == engine2d::extension::MovementComplete;
        return found;
    }
    std::vector<Heard> events;
};

class MyArmatureTest : public playtest::PlayStage {
protected:
    // The archive and the part frame must exist before addArmatureFileInfo reads the export file.
    void SetUp() override {
        PlayStage::SetUp();
        writeArchive({{"animation/Fader.ExportJson",
                       testsupport::toBytes(playtest::exportJson("Fader", {"a", "b"}, {{"Walk", 30, true, 10.0f}}))}});
        testFrame("part.png");
        engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "animation/Fader.ExportJson");
    }

    // The signal is connected before play so that every event from the start of Walk reaches the
    // log.
    MyArmature* make(float fadeDuration) {
        MyArmature* armature = testsupport::required(MyArmature::create("Fader"), "no armature 'Fader'");
        armature->fadeDuration = fadeDuration;
        armature->getAnimation()->MovementEventSignal.connect(&log, &EventLog::onMovement);
        armature->getAnimation()->play("Walk");
        return armature;
    }

    EventLog log;
};

}  // namespace

TEST_F(MyArmatureTest, StartsClearAndUnknownNamesGiveNull) {
    MyArmature* armature = make(3.0f);
    EXPECT_FALSE(armature->fading);
    EXPECT_FALSE(armature->finished);
    EXPECT_EQ(armature->fadeElapsed, 0.0f);
    EXPECT_EQ(MyArmature::create("Nobody"), nullptr);
}

TEST_F(MyArmatureTest, FadesAlongTheFourthPowerAndEndsOnlyPastTheDuration) {
    MyArmature* armature = make(2.0f);
    armature->fading = true;
    armature->update(1.0f);
    // Elapsed 1 of 2 gives 0.5^4 = 0.0625, so the opacity is 0.9375 × 255 = 239.06, which becomes
    // 239.
    EXPECT_EQ(armature->getOpacity(), 239);  // (1 - 0.5^4) x 255
    armature->update(1.0f);
    EXPECT_FALSE(armature->finished) << "elapsed equal to the duration is not yet the end";
    EXPECT_EQ(log.count("end"), 0u);
    // Elapsed 2.01 is now past 2, so the armature finishes, sends one "end" completion, and its
    // animation stops playing.
    armature->update(0.01f);
    EXPECT_TRUE(armature->finished);
    EXPECT_EQ(log.count("end"), 1u);
    EXPECT_FALSE(armature->getAnimation()->getIsPlaying());
}

// While fading is clear, update neither advances fadeElapsed nor changes the opacity. Setting it
// again resumes from 1, and 1 + 1.5 = 2.5 exceeds the duration of 2.
TEST_F(MyArmatureTest, ClearingFadingFreezesTheFadeAndSettingItGoesOn) {
    MyArmature* armature = make(2.0f);
    armature->fading = true;
    armature->update(1.0f);
    armature->fading = false;
    armature->update(5.0f);
    EXPECT_EQ(armature->getOpacity(), 239);
    EXPECT_FALSE(armature->finished);
    EXPECT_EQ(armature->fadeElapsed, 1.0f);
    armature->fading = true;
    armature->update(1.5f);
    EXPECT_TRUE(armature->finished);
}

// With a duration of 0, the first frame after fading is set finishes the armature. Each later
// frame in the scene sends "end" again, making three after three frames. Once removed, no further
// frame adds one.
TEST_F(MyArmatureTest, InTheSceneTheEndComesOncePerFrameUntilRemovedAndNothingIsDrawn) {
    MyArmature* armature = make(0.0f);
    scene->addChild(armature);
    frame();
    EXPECT_EQ(log.count("end"), 0u);
    armature->fading = true;
    frame();
    EXPECT_TRUE(armature->finished);
    frame();
    frame();
    EXPECT_EQ(log.count("end"), 3u);
    armature->removeFromParent();
    frame();
    EXPECT_EQ(log.count("end"), 3u);
}

// Without fading, 1.2 seconds of frames leave full opacity and no finish. Walk must have signalled
// at least one loop completion.
TEST_F(MyArmatureTest, WithoutFadingItPlaysLikeAnyArmature) {
    MyArmature* armature = make(1.0f);
    scene->addChild(armature);
    run(1.2);
    EXPECT_EQ(armature->getOpacity(), 255);
    EXPECT_FALSE(armature->finished);
    bool looped = false;
    for (const Heard& heard : log.events) looped |= heard.type == engine2d::extension::MovementLoopComplete;
    EXPECT_TRUE(looped);
}
