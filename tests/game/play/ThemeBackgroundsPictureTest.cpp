/*
 * Renders each theme's background effect over that theme's stretched picture and checks that
 * nothing was missing while it played. Each case builds a new scene with the picture at z-order 0
 * and the effect at z-order 2, then replaces the running scene with it. The effect is played three
 * times. Any log line written after the scene is showing must begin with "game center:". Each case
 * ends with a PNG named after the theme.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/backgrounds/IBgEffect.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Brivel;

namespace {

// Each theme's background effect, as the playfield world makes it, over the theme's picture, on
// the real content pack.
// The round's playfield profile is in force, as in a round.
class ThemeBackgroundsPictureTest : public testsupport::GameStage {
protected:
    // The base stage is set up first, and only then is the device's playfield profile applied, so
    // it is in force before any case reads the playfield design size.
    void SetUp() override {
        GameStage::SetUp();
        applyDevicePlayfieldProfile();
    }
};

struct ThemeCase {
    int theme;
    const char* name;
    int type;
    int count;
};

TEST_F(ThemeBackgroundsPictureTest, EachThemesBackgroundOverItsPicture) {
    loadUISheetsGroup4();
    const ThemeCase themes[] = {{1, "magic", 3, 16}, {2, "ocean", 2, 16}, {3, "space", 0, 1},  {4, "egypt", 1, 16},
                                {5, "city", 4, 16},  {6, "forest", 5, 16}, {7, "west", 6, 16}};
    for (const ThemeCase& c : themes) {
        SCOPED_TRACE(c.name);
        engine2d::CCScene* scene = engine2d::CCScene::create();
        const engine2d::CCSize size = gPlayfieldDesignSize;
        const std::string picture = std::string("Background/Level/") + c.name + ".jpg";
        engine2d::CCSprite* background =
            createSpriteWithPixelFormat(picture.c_str(), LayoutConstants::backgroundFormat);
        // When the picture does not load, no failure is raised here; the effect is still built and
        // played over an empty scene.
        if (background) {
            background->setPosition(engine2d::CCPoint(size.width / 2, size.height / 2));
            // Each axis is scaled on its own so the picture fills the field exactly. For example,
            // a 1024-wide picture on a 960-wide field gets a scaleX of 0.9375, whatever its aspect
            // ratio.
            background->setScaleX(size.width / background->getContentSize().width);
            background->setScaleY(size.height / background->getContentSize().height);
            scene->addChild(background, 0);
        }
        IBgEffect* effect =
            createBgEffect(c.type, scene, static_cast<int>(size.width), static_cast<int>(size.height), c.count);
        ASSERT_NE(effect, nullptr);
        scene->addChild(effect, 2);
        engine2d::CCDirector::sharedDirector()->replaceScene(scene);
        frames(2);
        // Only log lines written after the two settling frames are checked, so output from
        // start-up and the scene switch is left out.
        const int before = static_cast<int>(logLines.size());
        // The effect is played three times, half a second apart, for 1.5 s of game time in all.
        for (int second = 0; second < 3; ++second) {
            effect->play();
            run(0.5);
        }
        // Every picture, particle list and armature was found.
        for (std::size_t i = static_cast<std::size_t>(before); i < logLines.size(); ++i) {
            const std::string& line = logLines[i];
            // rfind from position 0 only tests whether the line starts with the prefix.
            EXPECT_TRUE(line.rfind("game center:", 0) == 0) << line;
        }
        writePng(std::string("background-") + c.name);
    }
}

}  // namespace
