// What the screens made goes when they end: results of every kind shown and left, and the game
// shut down, leave no picture that anything still holds. A node that stays scheduled after its
// screen is gone holds its textures for the rest of the process.

#include "engine/core/CCDirector.h"
#include "engine/graphics/CCTextureCache.h"
#include "game/foundation/PlayerRecord.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/screens/result/ResultLayer.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

namespace {

using Brivel::kCoinLevelResult;
using Brivel::kEndlessResult;
using Brivel::kStoryResult;
using Brivel::ResultLayer;

class ScreenReleaseTest : public testsupport::GameStage {};

TEST_F(ScreenReleaseTest, ResultsOfEveryKindAndTheGameEndedHoldNoPicture) {
    Brivel::PlayerRecord* record = Brivel::PlayerRecord::sharedPlayerRecord();
    record->firstRun = false;
    record->character = 9;
    struct Result {
        int kind;
        bool won;
        int extra;  // stars of a story win
    };
    const Result results[] = {
        {kStoryResult, true, 1}, {kStoryResult, false, 0}, {kEndlessResult, true, 10}, {kCoinLevelResult, true, 5}};
    engine2d::CCDirector* director = engine2d::CCDirector::sharedDirector();
    for (const Result& result : results) {
        director->replaceScene(ResultLayer::scene(result.kind, result.won, 10, 10, result.extra));
        frames(2);
    }
    director->replaceScene(Brivel::MainMenuState::scene());
    frames(2);
    // The result's background, and the start-up sheets the shop and the player panel draw from.
    const char* const pictures[] = {"Background/common.jpg", "UI/M_1.png", "UI/M32_1.png"};
    engine2d::CCTextureCache* cache = engine2d::CCTextureCache::sharedTextureCache();
    for (const char* picture : pictures) ASSERT_NE(cache->getTextureForKey(picture), nullptr) << picture;
    quit();

    cache->removeUnusedTextures();
    for (const char* picture : pictures) {
        EXPECT_EQ(cache->getTextureForKey(picture), nullptr) << picture << " is still held";
    }
}

}  // namespace
