#pragma once

// Shared by the effect tests: the director stepped frame by frame on a 480 x 320 point window
// running an empty scene, the phone profile, a resource archive written by the test (armature
// export files made from short descriptions), sprite frames made in the test, the engine's log
// captured, the sounds the sound manager started, and the achievements reported.

#include "engine/base/CCGeometry.h"
#include "engine/base/CCLog.h"
#include "game/foundation/SoundManager.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/Compression.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/DispatcherTouches.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine2d {
class CCNode;
class CCScene;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace playtest {

// One movement of a test armature: every bone moves by `shift` points along x over the frames.
struct TestMovement {
    std::string name;
    int frames = 10;
    bool loop = false;
    float shift = 0.0f;
};

// An export file of one armature: bones side by side 20 points apart, each showing the
// 16 x 16 frame "part.png" (testFrame adds it).
std::string exportJson(const std::string& armature, const std::vector<std::string>& bones,
                       const std::vector<TestMovement>& movements);

class PlayStage : public testsupport::DirectorStage {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces "game.res" with the entries; the file utilities start afresh.
    void writeArchive(const std::vector<testsupport::ZipEntry>& entries);
    // Puts a solid frame of the size into the sprite-frame cache under the name.
    static void testFrame(const std::string& name, float width = 16.0f, float height = 16.0f);

    // Runs frames of 1/60 s until `seconds` have passed.
    void run(double seconds);
    // A touch through the director's dispatcher at a point of the window (GL coordinates).
    void touch(unsigned int phase, const engine2d::CCPoint& at);

    // How many instances of the sound are playing (started and not stopped).
    static std::size_t playing(Brivel::SoundId id);
    // The first armature of that name among the node's children, or null.
    static engine2d::extension::CCArmature* findArmature(engine2d::CCNode* node, const std::string& name);

    engine2d::CCScene* scene = nullptr;  // running after the first frame
    std::vector<std::string> logLines;   // "tag: message"
    testsupport::CallRecorder services{testsupport::CallRecorder::kNone};  // the outside services

private:
    testsupport::TempDirectory resources_;
    engine2d::LogSink previousSink_;
    std::optional<testsupport::DispatcherTouches> touches_;
};

}  // namespace playtest
