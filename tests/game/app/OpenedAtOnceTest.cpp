// Screens opened the moment the game has started, while the start-up's pictures are still
// arriving (decoded on worker threads, uploaded a few a frame): each screen draws every one of
// its pictures in its first frame.

#include "engine/base/CCArray.h"
#include "engine/core/CCMenuItem.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCTexture2D.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/ModuleStack.h"
#include "tests/game/screens/ReturningPlayer.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using namespace engine2d;

namespace {

template <class Screen>
bool isA(CCNode* node) {
    return dynamic_cast<Screen*>(node) != nullptr;
}

class OpenedAtOnceTest : public testsupport::GameStage {
protected:
    OpenedAtOnceTest() { autoLaunch = false; }

    // A returning player's start: the first launch makes the player, its shutdown saves the
    // profile, and the game starts again on it.
    void launchReturningPlayer() {
        launch();
        screenstest::makeReturningPlayer(Brivel::PlayerRecord::sharedPlayerRecord());
        quit();
        launch();
    }

    void tapStoryGame() { tap(findText(Brivel::LocaleTable::sharedLocaleTable()->localize("Story Game"))); }

    void tapTheStore() {
        // The bottom right corner's round button: the start panel's only menu item there.
        CCNode* store = findNode([this](CCNode* node) {
            return dynamic_cast<CCMenuItem*>(node) != nullptr && isShown(node) &&
                   centreOf(node).x > designSize().width - 60 && centreOf(node).y < 60;
        });
        tap(store);
    }

    // The shown sprites of the running scene (the modules on it are its children) that the last
    // drawn frame drew without their picture: no texture (for a sprite of some size), a texture
    // never uploaded, or an empty one. Empty labels and placeholders draw nothing.
    std::vector<std::string> spritesWithoutTheirPicture() const {
        std::vector<std::string> missing;
        std::function<void(CCNode*)> visit = [&](CCNode* node) {
            if (!node->isVisible()) return;
            auto* sprite = dynamic_cast<CCSprite*>(node);
            const bool drawsSomething = sprite != nullptr && sprite->getOpacity() > 0 &&
                                        (sprite->getTexture() != nullptr || sprite->getContentSize().width > 0);
            if (drawsSomething) {
                CCTexture2D* texture = sprite->getTexture();
                const char* why = texture == nullptr            ? "no texture"
                                  : texture->isUploadPending() ? "not uploaded"
                                  : texture->getName() == 0     ? "an empty texture"
                                                                 : nullptr;
                if (why != nullptr) {
                    const CCPoint at = centreOf(sprite);
                    missing.push_back(std::string(typeid(*sprite).name()) + " at (" + std::to_string(int(at.x)) +
                                      ", " + std::to_string(int(at.y)) + "): " + why);
                }
            }
            if (CCArray* children = node->getChildren()) {
                for (unsigned int i = 0; i < children->count(); ++i) visit(static_cast<CCNode*>(children->objectAtIndex(i)));
            }
        };
        visit(runningScene());
        return missing;
    }

    // Draws the screen, writes it, and expects every sprite drawn with its picture and the centre
    // of the screen drawn (not the clear colour).
    void expectEveryPictureDrawn(const std::string& png) {
        writePng(png);
        EXPECT_EQ(spritesWithoutTheirPicture(), std::vector<std::string>());
        const auto centre = pixelAt(CCPoint(designSize().width / 2, designSize().height / 2));
        EXPECT_NE(centre[0] + centre[1] + centre[2], 0) << "a black centre";
    }
};

TEST_F(OpenedAtOnceTest, TheStoreMadeWhenFirstOpenedDrawsEveryPicture) {
    launchReturningPlayer();
    ASSERT_EQ(Brivel::ShopUI::existingShopUI(), nullptr) << "the start-up leaves the shop to its first use";
    tapTheStore();
    ASSERT_NE(Brivel::ShopUI::existingShopUI(), nullptr);
    ASSERT_FALSE(Brivel::gModuleStack.empty());
    EXPECT_EQ(Brivel::gModuleStack.back(), Brivel::ShopUI::existingShopUI());
    expectEveryPictureDrawn("opened-at-once-store");
    run(0.3);  // scaled in
    expectEveryPictureDrawn("opened-at-once-store-shown");
}

TEST_F(OpenedAtOnceTest, ThePlayerPanelMadeWhenFirstOpenedDrawsEveryPicture) {
    launchReturningPlayer();
    ASSERT_EQ(Brivel::PlayerEditUI::existingPlayerEditUI(), nullptr) << "the start-up leaves the panel to its first use";
    tapMenuHero();
    Brivel::PlayerEditUI* panel = Brivel::PlayerEditUI::existingPlayerEditUI();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(Brivel::gModuleStack.empty());
    EXPECT_EQ(Brivel::gModuleStack.back(), panel);
    expectEveryPictureDrawn("opened-at-once-player-panel");
    run(0.3);
    expectEveryPictureDrawn("opened-at-once-player-panel-shown");
}

// Story Game leads a returning player to big-level select, a new one to character select.
TEST_F(OpenedAtOnceTest, StoryGameOpensItsScreenWithEveryPicture) {
    const struct {
        bool returning;
        bool (*isScreen)(CCNode*);
        const char* png;
    } cases[] = {{true, &isA<Brivel::BigLevelSelectScene>, "opened-at-once-big-level-select"},
                 {false, &isA<Brivel::CharacterSelectLayer>, "opened-at-once-character-select"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.png);
        if (c.returning) {
            launchReturningPlayer();
        } else {
            emptyProgramDataDirectory();
            launch();
        }
        tapStoryGame();
        ASSERT_TRUE(runUntil([&] { return findNode(c.isScreen) != nullptr; }, 3.0));
        expectEveryPictureDrawn(c.png);
        quit();
    }
}

}  // namespace
