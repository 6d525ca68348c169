// A first start as a player meets it, by taps on the whole game: the main menu's Story Game,
// character select with a portrait and a typed name, Confirm.

#include "engine/base/CCAffineTransform.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextFieldTTF.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordFile.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/ui/LabelTTF16Bit.h"
#include "tests/game/screens/LocalizedKey.h"
#include "tests/game/screens/TextContrast.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using Brivel::CharacterSelectLayer;
using Brivel::PlayerRecord;
using screenstest::localized;
using screenstest::Rgba;

namespace {

class FirstStartTest : public testsupport::GameStage {
protected:
    int sceneTag() const { return runningScene() != nullptr ? runningScene()->getTag() : -1; }
    CharacterSelectLayer* screen() const {
        return static_cast<CharacterSelectLayer*>(
            findNode([](CCNode* node) { return dynamic_cast<CharacterSelectLayer*>(node) != nullptr; }));
    }
    CCNode* portrait(int i) const { return screen()->portraits[static_cast<std::size_t>(i)]; }
};

// Character select on a device of its own, launched by the test.
class CharacterSelectLayoutTest : public testsupport::GameStage {
protected:
    CharacterSelectLayoutTest() { autoLaunch = false; }

    CharacterSelectLayer* screen() const {
        return static_cast<CharacterSelectLayer*>(
            findNode([](CCNode* node) { return dynamic_cast<CharacterSelectLayer*>(node) != nullptr; }));
    }

    void openOn(const char* device) {
        options = {"--device", device};
        launch();
        tap(findText(localized("Story Game")));
        run(0.2);
    }

    std::function<Rgba(const CCPoint&)> framePixels() const {
        return [this](const CCPoint& at) { return pixelAt(at); };
    }

    // The least contrast of the text's colour against what is drawn behind the middle of its line,
    // where the letters are, read back with the text hidden; `name` is the picture written.
    double contrastBehind(CCLabelTTF* text, const std::string& name) {
        text->setVisible(false);
        writePng(name);
        text->setVisible(true);
        const CCRect line = boxOf(text);
        const CCRect letters(line.getMinX(), line.getMinY() + line.size.height * 0.25f, line.size.width,
                             line.size.height * 0.5f);
        return screenstest::leastContrast(text->getColor(), letters, framePixels());
    }

    // The frame's pixels over the box, every half point, row by row; `name` is the picture written.
    std::vector<Rgba> pixelsOf(const CCRect& box, const std::string& name) {
        writePng(name);
        std::vector<Rgba> pixels;
        for (std::size_t i = 0; i < columnsOf(box) * rowsOf(box); ++i) pixels.push_back(pixelAt(pointOf(box, i)));
        return pixels;
    }

    // The box around the points where two pictures of the box differ; empty when they do not.
    static CCRect changedBox(const CCRect& box, const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
        float left = box.getMaxX(), right = box.getMinX(), bottom = box.getMaxY(), top = box.getMinY();
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            int difference = 0;
            for (std::size_t c = 0; c < 3; ++c) difference += std::abs(int(a[i][c]) - int(b[i][c]));
            if (difference < kVisibleDifference) continue;
            const CCPoint at = pointOf(box, i);
            left = std::min(left, at.x);
            right = std::max(right, at.x + kStep);
            bottom = std::min(bottom, at.y);
            top = std::max(top, at.y + kStep);
        }
        return left < right ? CCRect(left, bottom, right - left, top - bottom) : CCRect();
    }

    static std::size_t columnsOf(const CCRect& box) { return static_cast<std::size_t>(box.size.width / kStep); }
    static std::size_t rowsOf(const CCRect& box) { return static_cast<std::size_t>(box.size.height / kStep); }
    static CCPoint pointOf(const CCRect& box, std::size_t i) {
        return CCPoint(box.getMinX() + static_cast<float>(i % columnsOf(box)) * kStep,
                       box.getMinY() + static_cast<float>(i / columnsOf(box)) * kStep);
    }

    static constexpr float kStep = 0.5f;            // design points: a device pixel on the phones
    static constexpr int kVisibleDifference = 24;  // summed over the three channels
};

// The node's box in the scene, in design points.
CCRect worldBox(CCNode* node) {
    return CCRectApplyAffineTransform(CCRect(0, 0, node->getContentSize().width, node->getContentSize().height),
                                      node->nodeToWorldTransform());
}

// Boxes that only touch along an edge do not overlap.
bool overlap(const CCRect& a, const CCRect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}

bool inside(const CCRect& box, const CCSize& screen) {
    return box.getMinX() >= 0 && box.getMinY() >= 0 && box.getMaxX() <= screen.width && box.getMaxY() <= screen.height;
}

}  // namespace

TEST_F(FirstStartTest, StoryLeadsThroughCharacterSelectToASavedPlayer) {
    ASSERT_EQ(sceneTag(), Brivel::MainMenuState::kTag);
    tap(findText(localized("Story Game")));
    run(0.2);
    ASSERT_EQ(sceneTag(), CharacterSelectLayer::kSceneTag);
    writePng("character-select");

    tap(portrait(1));
    run(0.3);
    tap(screen()->nameBox);  // the keyboard opens
    typeText("Ada");
    tapOnNothing(Corner::kTopLeft);  // the keyboard closes
    run(0.3);
    writePng("character-select-chosen");

    tap(findText(localized("Confirm")));
    run(0.2);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    EXPECT_EQ(record->name, "Ada");
    EXPECT_EQ(record->character, CharacterSelectLayer::kPortraitCharacters[1]);
    EXPECT_FALSE(record->firstRun);
    EXPECT_TRUE(std::filesystem::exists(dataDirectory() / Brivel::PlayerRecordFile::kSaveFileName));
}

TEST_F(FirstStartTest, ReturnLeavesTheProfileAsItWasAndTheMenuSendsThePlayerBack) {
    tap(findText(localized("Story Game")));
    run(0.2);
    ASSERT_EQ(sceneTag(), CharacterSelectLayer::kSceneTag);
    tap(portrait(0));
    tap(findText(localized("Return")));
    run(0.2);
    ASSERT_EQ(sceneTag(), Brivel::MainMenuState::kTag);
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->character, 0);
    tap(findText(localized("Story Game")));
    run(0.2);
    EXPECT_EQ(sceneTag(), CharacterSelectLayer::kSceneTag);
}

// On every device the name box and the info box lie apart and whole on the screen, and each
// portrait, once chosen, stands over its pedestal, whole on the screen too, with the name on it in
// sight: the name's box lies outside the portrait's.
TEST_F(CharacterSelectLayoutTest, TheBoxesLieApartAndTheChosenNameShowsUnderThePortrait) {
    for (const char* device : {"phone", "phone4", "tablet"}) {
        SCOPED_TRACE(device);
        options = {"--device", device};
        launch();
        tap(findText(localized("Story Game")));
        run(0.2);
        CharacterSelectLayer* layer = screen();
        ASSERT_NE(layer, nullptr);
        const CCRect nameBox = worldBox(layer->nameBox);
        const CCRect infoBox = worldBox(layer->infoBox);
        EXPECT_TRUE(inside(nameBox, designSize()));
        EXPECT_TRUE(inside(infoBox, designSize()));
        EXPECT_FALSE(overlap(nameBox, infoBox));

        for (std::size_t i = 0; i < CharacterSelectLayer::kPortraitCount; ++i) {
            SCOPED_TRACE(i);
            tap(centreOf(layer->portraits[i]));
            run(0.2);
            ASSERT_TRUE(layer->chosen[i]);
            CCLabelTTF* name = layer->nameLabels[i];
            ASSERT_TRUE(isShown(name));
            EXPECT_NE(std::string(name->getString()), "");
            const CCRect nameOnPedestal = worldBox(name);
            const CCRect pedestal = worldBox(layer->pedestal);
            EXPECT_TRUE(inside(pedestal, designSize()));
            EXPECT_TRUE(pedestal.containsPoint(CCPoint(nameOnPedestal.getMidX(), nameOnPedestal.getMidY())));
            EXPECT_FALSE(overlap(nameOnPedestal, worldBox(layer->portraits[i])));
            EXPECT_TRUE(inside(nameOnPedestal, designSize()));
            writePng(std::string("character-select-") + device + "-" + std::to_string(i));
        }
        quit();
    }
}

// The typed name and the "Name:" caption are white (the caption by its layout, the name as the
// field draws it), so the field behind them must be dark; the prompt's yellow title needs a dark
// band behind it. Each is read back from the frame with the text hidden.
TEST_F(CharacterSelectLayoutTest, TheNameAndThePromptTitleReadOnWhatLiesBehindThem) {
    for (const char* device : {"phone", "phone4", "tablet"}) {
        SCOPED_TRACE(device);
        openOn(device);
        CharacterSelectLayer* layer = screen();
        ASSERT_NE(layer, nullptr);
        tap(layer->nameBox);
        typeText("Ada");
        tapOnNothing(Corner::kTopLeft);
        run(0.3);
        auto* caption = static_cast<CCLabelTTF*>(findText(localized("Name:")));
        ASSERT_NE(caption, nullptr);
        caption->setVisible(false);
        layer->nameField->setVisible(false);
        writePng(std::string("character-select-name-field-") + device);
        // The field inside its rim and clear of its rounded ends.
        const CCRect plate = boxOf(layer->nameBox);
        const float rim = plate.size.height * 0.25f;
        const CCRect field(plate.getMinX() + 2 * rim, plate.getMinY() + rim, plate.size.width - 4 * rim,
                           plate.size.height - 2 * rim);
        EXPECT_GE(screenstest::leastContrast(caption->getColor(), field, framePixels()), 4.5);
        EXPECT_GE(screenstest::leastContrast(layer->nameField->getColor(), field, framePixels()), 4.5);
        EXPECT_GE(screenstest::leastContrast(layer->nameField->getColorSpaceHolder(), field, framePixels()), 3.0);

        tap(findText(localized("Confirm")));  // no character chosen: the notice
        run(0.3);
        auto* title = static_cast<CCLabelTTF*>(findText(localized("Notice")));
        ASSERT_NE(title, nullptr);
        writePng(std::string("character-select-prompt-") + device);
        EXPECT_GE(contrastBehind(title, std::string("character-select-prompt-untitled-") + device), 4.5);
        quit();
    }
}

// The chosen character's two lines of text keep a margin inside the info box's panel on every side.
TEST_F(CharacterSelectLayoutTest, TheChosenCharactersTextsKeepClearOfTheirBoxsEdges) {
    constexpr float kMargin = 9;  // design points
    for (const char* device : {"phone", "phone4", "tablet"}) {
        SCOPED_TRACE(device);
        openOn(device);
        CharacterSelectLayer* layer = screen();
        ASSERT_NE(layer, nullptr);
        const std::string name = std::string("character-select-info-") + device;
        const CCRect area = boxOf(layer->infoBox);
        layer->infoBox->setVisible(false);
        const std::vector<Rgba> bare = pixelsOf(area, name + "-bare");
        layer->infoBox->setVisible(true);
        for (std::size_t i = 0; i < CharacterSelectLayer::kPortraitCount; ++i) {
            SCOPED_TRACE(i);
            tap(centreOf(layer->portraits[i]));
            run(0.2);
            const std::vector<Rgba> written = pixelsOf(area, name + "-" + std::to_string(i));
            layer->infoLabel->setVisible(false);
            layer->hintLabel->setVisible(false);
            const std::vector<Rgba> blank = pixelsOf(area, name + "-blank");
            layer->infoLabel->setVisible(true);
            layer->hintLabel->setVisible(true);
            const CCRect panel = changedBox(area, bare, blank);
            const CCRect text = changedBox(area, blank, written);
            ASSERT_GT(text.size.width, 0);
            EXPECT_TRUE(boxInside(text, CCRect(panel.getMinX() + kMargin, panel.getMinY() + kMargin,
                                               panel.size.width - 2 * kMargin, panel.size.height - 2 * kMargin), 0))
                << "the text spans x " << text.getMinX() << "-" << text.getMaxX() << ", y " << text.getMinY() << "-"
                << text.getMaxY() << "; the panel x " << panel.getMinX() << "-" << panel.getMaxX() << ", y "
                << panel.getMinY() << "-" << panel.getMaxY();
        }
        quit();
    }
}
