#pragma once

// The level-up and stage-clear modules on the whole game, for a returning player: the profile's
// reward items, the module on top of the stack, taps on widgets and a stage clear opened as
// the result screen opens it.

#include "engine/extension/gui/UIWidget.h"
#include "game/foundation/Items.h"
#include "game/foundation/PlayerRecord.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/result/ResultLayerRoutes.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/ui/ModuleStack.h"
#include "tests/game/screens/ReturningPlayer.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <array>

namespace screenstest {

class RewardModuleStage : public testsupport::GameStage {
protected:
    void SetUp() override {
        GameStage::SetUp();
        if (!launched()) return;
        makeReturningPlayer(profile());
    }

    void TearDown() override {
        Brivel::BigLevelSelectScene::dropPendingUnlock();
        GameStage::TearDown();
    }

    static Brivel::PlayerRecord* profile() { return Brivel::PlayerRecord::sharedPlayerRecord(); }

    // The profile's items, by Item.
    static std::array<int, Brivel::kItemCount> items() {
        const Brivel::PlayerRecord& record = *profile();
        return {record.eyeItems, record.clockItems, record.broomItems, record.bombItems, record.rebornItems};
    }

    template <typename Module>
    static Module* topModule() {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Module*>(Brivel::gModuleStack.back());
    }

    void tapWidget(engine2d::extension::UIWidget* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getValidNode());
        frames(2);
    }

    // The stage clear of the profile's big level with the score, shown as the result screen does.
    Brivel::StageClearUI* showStageClear(int score) {
        Brivel::openStageClearModule(score);
        frames(2);
        return topModule<Brivel::StageClearUI>();
    }
};

}  // namespace screenstest
