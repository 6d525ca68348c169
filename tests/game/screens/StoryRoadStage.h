#pragma once

// The whole game on the story road: a profile that has been through character select, the
// main menu's Story Game tapped, and helpers that swipe and tap big-level select and find the
// level map, as a player's fingers would.

#include "engine/base/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/map/GameMapScene.h"
#include "game/ui/ModuleStack.h"
#include "tests/game/screens/LocalizedKey.h"
#include "tests/support/GameStage.h"

#include <algorithm>
#include <optional>
#include <string>

namespace roadtest {

using screenstest::localized;

class StoryRoadStage : public testsupport::GameStage {
protected:
    StoryRoadStage() { options = {"--online-MissionShowPercent=0"}; }
    // The armature records outlive the game's launch while the sheets their skins name do not:
    // the next launch must load both again.
    void TearDown() override {
        if (spinsBefore_ && launched()) engine2d::setUserDefaultInteger(kSpinCountKey, *spinsBefore_);
        testsupport::GameStage::TearDown();
        engine2d::extension::CCDataReaderHelper::purgeDataReaderHelper();
        engine2d::extension::CCArmatureDataManager::purgeArmatureDataManager();
        Brivel::BigLevelSelectScene::dropPendingUnlock();
    }

    Brivel::PlayerRecord& profile() const { return *Brivel::PlayerRecord::sharedPlayerRecord(); }

    // The slot machine's spin count, which outlives the game in the process's user defaults: the
    // tear-down puts back what it was before the test's first change.
    void setSpinCount(int spins) {
        if (!spinsBefore_) spinsBefore_ = engine2d::getUserDefaultInteger(kSpinCountKey);
        engine2d::setUserDefaultInteger(kSpinCountKey, spins);
    }

    // A player with a character and the tutorial question already answered.
    void giveRole(int character = 9) {
        profile().firstRun = false;
        profile().setCharacter(character);
        profile().tutorialOfferPending = false;
    }

    template <class Screen>
    Screen* screen() const {
        if (!runningScene() || !runningScene()->getChildren()) return nullptr;
        for (unsigned int i = 0; i < runningScene()->getChildren()->count(); ++i) {
            if (auto* found = dynamic_cast<Screen*>(runningScene()->getChildren()->objectAtIndex(i))) return found;
        }
        return nullptr;
    }
    Brivel::BigLevelSelectScene* select() const { return screen<Brivel::BigLevelSelectScene>(); }
    Brivel::GameMapScene* map() const { return screen<Brivel::GameMapScene>(); }

    // Story Game on the main menu, and the strip settled.
    void openBigLevelSelect() {
        tap(findText(localized("Story Game")));
        run(0.5);
    }

    Brivel::AlertViewUI* topPrompt() const {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::AlertViewUI*>(Brivel::gModuleStack.back());
    }

    engine2d::CCPoint centre() const { return engine2d::CCPoint(designSize().width / 2, designSize().height / 2); }

    // A finger drawn across the strip by dx points (negative: to the left), then the snap.
    void swipe(float dx) {
        const engine2d::CCPoint from = centre() + engine2d::CCPoint(dx < 0 ? 100.0f : -100.0f, 0);
        down(from);
        move(from + engine2d::CCPoint(dx / 2, 0));
        up(from + engine2d::CCPoint(dx, 0));
        run(1.0);
    }
    void swipeToCard(int index) {
        for (int guard = 0; guard < 12 && select() && select()->currentCard != index; ++guard) {
            swipe(select()->currentCard < index ? -120.0f : 120.0f);
        }
    }
    void tapCentreCard() { tap(centre()); }

    bool logged(const std::string& text) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    static constexpr const char* kSpinCountKey = "playGamblingTimes";
    std::optional<int> spinsBefore_;
};

}  // namespace roadtest
