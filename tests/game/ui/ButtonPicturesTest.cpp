// Every picture of the content pack that the game shows as a button: what a player sees of it
// (the box of its pixels with meaningful alpha) reaches its frame's edges, so the button's touch
// area (the frame) is its drawn face; or it is exactly the face ButtonFaces declares, which the
// button's hit test keeps to.
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "game/ui/ButtonFaces.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine2d::CCRect;

// The game's UI sheets, where the button pictures are frames.
constexpr const char* kSheets[] = {"UI/M_1",  "UI/cn/localized32", "UI/M32_1", "UI/M_2",   "UI/M32_2",
                                   "UI/M32_3", "UI/M_4",           "UI/M_4_1", "UI/M32_4", "UI/M32_4_4"};

// Sprite frames shown as buttons: screens' button widgets and menu items, the HUD's item, pause
// and skill buttons, the shop's and the player panel's rows.
constexpr const char* kButtonFrames[] = {
    "btnSetting.png", "soundOn.png", "musicOn.png", "off.png", "btnSettingBack.png", "btnMultyBack.png",
    "close.png", "skillUp_close_btn.png", "teamClose.png", "bar_buyItem.png", "bar_buyGold.png",
    "bar_freeGold.png", "skillUpBoard.png", "roleBuyItem.png", "btnStore.png", "btnSingle.png", "sp1.png",
    "sp2.png", "sp3.png", "sp4.png", "btnMulty.png", "btn_charSel.png", "btn_endless_continue.png",
    "btn_return_on.png", "btn_return_off.png", "btnJump.png", "btnGamblingConfirm.png", "btn_levelup_ok.png",
    "eye.png", "clock.png", "clean.png", "bomb.png", "pause.png", "btn_bossskill_2.png", "btnShare.png",
    "btnMenu.png", "btnSkillUp.png", "btn_gambling.png", "btnClose.png", "pause_btn_skillup.png",
    "pause_btn_restart.png", "pause_btn_exit.png", "fastBuy1.png", "fastBuy2.png", "fastBuy3.png",
    "fastBuy4.png", "fastBuy5.png", "btnGamblingConvert.png"};

// Pictures of their own shown as buttons: the round's quick-buy board and the tabs.
constexpr const char* kButtonImages[] = {"UI/buyBoard.png",           "UI/ShopUI/tabItems.png",
                                         "UI/ShopUI/tabCoins.png",    "UI/ShopUI/tabFree.png",
                                         "UI/PlayerEditUI/tabSkills.png", "UI/PlayerEditUI/tabInfo.png",
                                         "UI/PlayerEditUI/tabHeroes.png"};

// A quarter opaque: what a player sees as part of the face, not the last of a soft shadow.
constexpr int kMeaningfulAlpha = 64;
// Antialiasing and a shadow's rim: well under the 4 points a tap beside a face lies out, at the
// scales the screens draw buttons (under a point a pixel).
constexpr float kEdgeSlack = 3;

std::unique_ptr<engine2d::CCImage> decode(const std::string& name) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(engine2d::CCFileUtils::sharedFileUtils()->getFileData(name.c_str(), "rb", &size));
    auto image = std::make_unique<engine2d::CCImage>();
    if (!bytes || !image->initWithImageData(bytes.get(), static_cast<long>(size))) return nullptr;
    return image;
}

// The box of the pixels with meaningful alpha within the rectangle of the image, in pixels from
// the rectangle's top-left corner; empty when there are none.
CCRect drawnFace(engine2d::CCImage& image, const CCRect& within) {
    const int x0 = static_cast<int>(within.origin.x), y0 = static_cast<int>(within.origin.y);
    const int width = static_cast<int>(within.size.width), height = static_cast<int>(within.size.height);
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y0 + y) * image.getWidth() + static_cast<std::size_t>(x0 + x)) * 4;
            if (image.getData()[at + 3] < kMeaningfulAlpha) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return CCRect();
    return CCRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                  static_cast<float>(bottom - top + 1));
}

// The face reaches the frame's edges, or is the declared face: each edge within the slack.
::testing::AssertionResult faceFits(const std::string& picture, const CCRect& drawn, const CCRect& frameSize) {
    const CCRect* declared = Brivel::buttonFaceOf(picture);
    const CCRect want = declared != nullptr ? *declared : frameSize;
    const float gaps[] = {drawn.getMinX() - want.getMinX(), want.getMaxX() - drawn.getMaxX(),
                          drawn.getMinY() - want.getMinY(), want.getMaxY() - drawn.getMaxY()};
    for (const float gap : gaps) {
        if (std::abs(gap) > kEdgeSlack) {
            return ::testing::AssertionFailure()
                   << picture << " draws x " << drawn.getMinX() << "-" << drawn.getMaxX() << ", y " << drawn.getMinY()
                   << "-" << drawn.getMaxY() << " (pixels from the top left) in " << (declared ? "its face " : "its frame ")
                   << "x " << want.getMinX() << "-" << want.getMaxX() << ", y " << want.getMinY() << "-" << want.getMaxY();
        }
    }
    return ::testing::AssertionSuccess();
}

using ButtonPicturesTest = gameuitest::GameUiStage;

}  // namespace

TEST_F(ButtonPicturesTest, EveryButtonPictureDrawsItsFaceToItsFrameOrItsDeclaredFace) {
    auto* cache = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    std::set<std::string> found;
    for (const char* sheet : kSheets) {
        cache->removeAllSpriteFrames();
        cache->addSpriteFramesFromPlist((std::string(sheet) + ".plist").c_str());
        std::unique_ptr<engine2d::CCImage> page = decode(std::string(sheet) + ".png");
        ASSERT_NE(page, nullptr) << sheet;
        for (const char* picture : kButtonFrames) {
            engine2d::CCSpriteFrame* frame = cache->getSpriteFrameByName(picture);
            if (frame == nullptr) continue;
            found.insert(picture);
            const CCRect rect = frame->getRectInPixels();
            EXPECT_FALSE(frame->isRotated()) << picture;
            EXPECT_TRUE(faceFits(picture, drawnFace(*page, rect), CCRect(0, 0, rect.size.width, rect.size.height)));
        }
    }
    for (const char* picture : kButtonFrames) EXPECT_EQ(found.count(picture), 1u) << picture << " is in no sheet";
    for (const char* picture : kButtonImages) {
        std::unique_ptr<engine2d::CCImage> image = decode(picture);
        ASSERT_NE(image, nullptr) << picture;
        const CCRect whole(0, 0, image->getWidth(), image->getHeight());
        EXPECT_TRUE(faceFits(picture, drawnFace(*image, whole), whole));
    }
    // Each declared face belongs to a button picture.
    for (const Brivel::ButtonFace& face : Brivel::buttonFaces()) {
        EXPECT_EQ(found.count(std::string(face.picture)), 1u) << face.picture;
    }
}
