#pragma once

#include "engine/extension/gui/UIWidget.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/ui/ModuleStack.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

namespace screenstest {

// A profile past its first start: character 9 named "Ada", the opening guide done.
inline void makeReturningPlayer(Brivel::PlayerRecord* record) {
    record->firstRun = false;
    record->character = 9;
    record->name = "Ada";
    record->guideStep = Brivel::kInterfaceGuideDone;
}

// The whole game with a returning player's profile, whose character the screens have been told
// of: for the screens a player opens from the main menu.
class ReturningPlayerStage : public testsupport::GameStage {
protected:
    void SetUp() override {
        GameStage::SetUp();
        if (!launched()) return;
        Brivel::PlayerRecord* record = profile();
        makeReturningPlayer(record);
        record->notifyDelegates(Brivel::kRecordCharacterChanged);
        frames(1);
    }

    static Brivel::PlayerRecord* profile() { return Brivel::PlayerRecord::sharedPlayerRecord(); }
    static Brivel::AlertViewUI* topPrompt() {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::AlertViewUI*>(Brivel::gModuleStack.back());
    }

    // A tab of the screen, whose touch area is the layout's rectangle.
    void tapTab(const engine2d::CCRect& area) {
        tap(engine2d::CCPoint(area.getMidX(), area.getMidY()));
        frames(1);
    }
    void tapWidget(engine2d::extension::UIWidget* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getValidNode());
        frames(2);
    }
};

}  // namespace screenstest
