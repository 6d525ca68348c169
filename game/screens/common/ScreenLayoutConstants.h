#pragma once

// Where the modal screens and HUD widgets place their pieces.
//
// Index: the device class; level-up and stage-clear; shop; pause; versus and bonus-round pause;
// player panel; bonus-round and versus result.
//
// Points are in the local space of the node a piece is placed in (a board, a panel picture, a
// row or a card); the rectangles are hit areas in the director's GL coordinates, tested with
// CCRect::containsPoint (edges count as inside). The same on every device: constexpr values.
// Device-dependent: functions that ask the device class of the "device" setting on every call,
// so that nothing is decided before the command line has been read.

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"

namespace Brivel {

enum class ScreenDeviceClass { kPhone, kFourInchPhone, kTablet };
// From the platform's device tests: a phone (4-inch when its screen is 568 points tall), else
// the tablet.
ScreenDeviceClass screenDeviceClass();
// The value for the device class: 3.5-inch phone, 4-inch phone, tablet.
template <class Value>
Value byDevice(const Value& phone, const Value& fourInchPhone, const Value& tablet) {
    switch (screenDeviceClass()) {
        case ScreenDeviceClass::kFourInchPhone:
            return fourInchPhone;
        case ScreenDeviceClass::kTablet:
            return tablet;
        case ScreenDeviceClass::kPhone:
            break;
    }
    return phone;
}

// Every atlas label drawn with the digit map "UI/labelatlas_1.png" (first character "0").
inline constexpr engine2d::CCSize kLabelAtlasCellSize{75, 94};
inline constexpr engine2d::CCColor3B kPanelTextColor{36, 72, 97};  // the dark blue of panel texts

// Level-up and stage-clear modules.
inline constexpr engine2d::CCPoint kModuleLeftButtonPos{40, 40};    // confirm, in the button layer
inline constexpr engine2d::CCPoint kModuleRightButtonPos{195, 40};  // share, mirrored
inline constexpr engine2d::CCPoint kLevelupButtonLayerPos{160, 10};
inline constexpr engine2d::CCPoint kLevelupCharacterPos{110, 250};
inline constexpr engine2d::CCPoint kLevelupRankTitlePos{350, 255};
inline constexpr engine2d::CCPoint kLevelupItemAmountPos{210, 115};
inline constexpr engine2d::CCPoint kLevelupCoinRewardPos{410, 115};
inline constexpr engine2d::CCPoint kStageClearBarLayerPos{108, 10};
inline constexpr engine2d::CCPoint kStageClearCharacterPos{80, 200};
inline constexpr engine2d::CCPoint kStageClearTitlePos{230, 330};
inline constexpr engine2d::CCPoint kStageClearItemAmountPos{350, 100};
inline constexpr engine2d::CCPoint kStageClearCoinsPos{160, 100};
inline constexpr engine2d::CCPoint kStageClearScoreBarPos{150, 210};
inline constexpr engine2d::CCPoint kStageClearExpBarPos{142, 157};

// Shop.
inline constexpr engine2d::CCPoint kShopCloseButtonPos{30, 580};
inline constexpr engine2d::CCPoint kShopCoinCountPos{445, 612};
inline constexpr engine2d::CCPoint kShopItemCountPos{169, 32};  // the first; the others offset from it
inline constexpr engine2d::CCPoint kShopRowIconPos{77, 70};
inline constexpr engine2d::CCPoint kShopRowTextPos{280, 70};
inline constexpr engine2d::CCPoint kShopRowCountPos{115, 10};
inline constexpr engine2d::CCPoint kShopRowPricePos{435, 80};
inline constexpr engine2d::CCPoint kShopRowBuyLabelPos{475, 40};
inline constexpr engine2d::CCSize kShopRowSize{559, 148};  // the height is the row pitch before the rows' scale
inline constexpr float kShopRowPitch = kShopRowSize.height * 0.5f;  // at the rows' scale
engine2d::CCRect kShopItemTabRect();
engine2d::CCRect kShopGoldTabRect();
engine2d::CCRect kShopFreeGoldTabRect();

// Pause module.
inline constexpr engine2d::CCPoint kPauseCloseButtonPos{105, 548};
inline constexpr engine2d::CCPoint kPauseSkillRoomButtonPos{-110, -106};
inline constexpr engine2d::CCPoint kPauseRestartButtonPos{118, -114};
inline constexpr engine2d::CCPoint kPauseExitButtonPos{335, -106};
inline constexpr engine2d::CCPoint kPauseBroomBuyPos{210, 190};
inline constexpr engine2d::CCPoint kPauseClockBuyPos{365, 190};
inline constexpr engine2d::CCPoint kPauseRebornBuyPos{512, 190};
inline constexpr engine2d::CCPoint kPauseEyeBuyPos{660, 190};
inline constexpr engine2d::CCPoint kPauseCoinsPos{460, 535};
// The item counts stand on the cards' badges, 20 right of and 90 above the cards' centres.
inline constexpr engine2d::CCPoint kPauseBroomCountPos{230, 280};
inline constexpr engine2d::CCPoint kPauseClockCountPos{385, 280};
inline constexpr engine2d::CCPoint kPauseRebornCountPos{532, 280};
inline constexpr engine2d::CCPoint kPauseEyeCountPos{680, 280};

// Versus and bonus-round pause, in the board's space.
inline constexpr engine2d::CCPoint kMutiPauseContinuePos{155, 60};
inline constexpr engine2d::CCPoint kMutiPauseQuitPos{355, 60};
inline constexpr engine2d::CCPoint kMutiPauseBroomBuyPos{95, 193};
inline constexpr engine2d::CCPoint kMutiPauseClockBuyPos{205, 193};
inline constexpr engine2d::CCPoint kMutiPauseEyeBuyPos{310, 193};
inline constexpr engine2d::CCPoint kMutiPauseBombBuyPos{415, 193};
inline constexpr engine2d::CCPoint kMutiPauseCoinsPos{265, 335};
inline constexpr engine2d::CCPoint kMutiPauseBroomCountPos{115, 280};
inline constexpr engine2d::CCPoint kMutiPauseClockCountPos{217, 280};
inline constexpr engine2d::CCPoint kMutiPauseEyeCountPos{328, 280};
inline constexpr engine2d::CCPoint kMutiPauseBombCountPos{438, 280};

// Player panel, its skill page and its character page.
inline constexpr engine2d::CCPoint kPlayerPanelCloseButtonPos{810, 560};
inline constexpr engine2d::CCPoint kPlayerPanelCoinsPos{440, 557};
inline constexpr engine2d::CCPoint kPlayerNamePos{300, 390};
inline constexpr engine2d::CCPoint kPlayerRankTitlePos{450, 345};
inline constexpr engine2d::CCPoint kPlayerExpBarPos{460, 293};
inline constexpr engine2d::CCPoint kPlayerEndlessRecordPos{520, 213};
inline constexpr engine2d::CCSize kSkillRowSize{346, 150};  // the height is the row pitch before the rows' scale
inline constexpr engine2d::CCPoint kSkillRowIconPos{65, 72};
inline constexpr engine2d::CCPoint kSkillRowStarsPos{170, 75};
inline constexpr engine2d::CCPoint kSkillRowTextPos{215, 33};
inline constexpr engine2d::CCPoint kSkillRowLockTextPos{350, 33};
inline constexpr engine2d::CCPoint kSkillRowCostPos{400, 22};
inline constexpr engine2d::CCSize kCharacterCardSize{624, 215};  // the height is the card pitch before the cards' scale
inline constexpr engine2d::CCPoint kCharacterCardPicturePos{80, 125};
inline constexpr engine2d::CCPoint kCharacterCardPricePos{500, 130};
inline constexpr engine2d::CCPoint kCharacterCardSelectPos{500, 130};
inline constexpr engine2d::CCPoint kCharacterCardUnlockPos{520, 90};
inline constexpr engine2d::CCPoint kCharacterCardMarkPos{300, 120};
engine2d::CCRect kSkillTabRect();
engine2d::CCRect kPlayerInfoTabRect();
engine2d::CCRect kCharacterTabRect();

// Bonus-round result and versus result.
engine2d::CCPoint kSpecialResultScorePos();
inline constexpr engine2d::CCPoint kSpecialResultTextPos{300, 335};  // the tip, on the panel's sheet above the score
engine2d::CCPoint kSpecialResultExpBarPos();
inline constexpr engine2d::CCPoint kSpecialResultCoinsPos{140, 33};
inline constexpr engine2d::CCPoint kSpecialResultRecordLabelPos{320, 40};
inline constexpr engine2d::CCPoint kSpecialResultRecordPos{405, 30};
engine2d::CCPoint kSpecialResultCharacterPos();
inline constexpr engine2d::CCPoint kVersusResultTitlePos{240, 320};
inline constexpr engine2d::CCPoint kVersusResultPlayer1CharacterPos{70, 190};
inline constexpr engine2d::CCPoint kVersusResultPlayer2CharacterPos{415, 190};
inline constexpr engine2d::CCPoint kVersusResultPlayer1ScorePos{190, 185};
inline constexpr engine2d::CCPoint kVersusResultPlayer2ScorePos{340, 185};
inline constexpr engine2d::CCPoint kVersusResultContinuePos{205, 70};
inline constexpr engine2d::CCPoint kVersusResultQuitPos{365, 70};

}  // namespace Brivel
