#!/usr/bin/env bash
# The screen gallery: scripts/screens.sh
# Plays the whole-game tests that picture the game's screens and modes (headless, on the
# generated content pack), and copies their pictures at half size into docs/screens/ under the
# gallery's names. Builds what is missing first: the optimised build in build/test and its test
# programs. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${BRIVEL_SCREENS_JOBS:-$(nproc)}

# gallery picture              test picture                    program            test
gallery="
main-menu                      main-menu                       test_game_screens  MainMenuStateTest.TheStartPanelShowsItsButtonsAndTitle
main-menu-settings             main-menu-settings              test_game_screens  MainMenuStateTest.SettingsSlideInAndBackAndTheSwitchesKeepTheirState
main-menu-versus               main-menu-versus                test_game_screens  MainMenuStateTest.VersusPromptsAreCentredOnTheVersusPanel
main-menu-credits              main-menu-credits-rolling       test_game_screens  ScreenGalleryTest.CreditsRolling
character-select               character-select                test_game_screens  FirstStartTest.StoryLeadsThroughCharacterSelectToASavedPlayer
character-select-chosen        character-select-chosen         test_game_screens  FirstStartTest.StoryLeadsThroughCharacterSelectToASavedPlayer
big-level-select               big-level-select                test_game_screens  BigLevelSelectSceneTest.MainMenuStoryReachesTheSelectWithTheProfilesBigLevelCentred
big-level-select-locked        big-level-select-locked         test_game_screens  BigLevelSelectSceneTest.LockedCardsShowTheirLockedArtworkWithoutMedalAndOnlySoundWhenTapped
big-level-select-endless       big-level-select-endless-phone  test_game_screens  Devices/BigLevelSelectDeviceTest.EveryCardToEnterShowsAPictureWithItsWordsAroundIt/0
level-map                      level-map                       test_game_screens  GameMapSceneTest.TheIconWalksPathOneToTheFirstWaypointAndTheRoundFollows
level-map-boss                 level-map-boss                  test_game_screens  GameMapSceneTest.ABossWaypointShowsItsBossAlsoWhenDone
level-map-talk                 level-map-talk                  test_game_screens  GameMapSceneTest.AStartTalkHidesTheButtonsAndATapAnywhereAdvancesIt
mission-board                  mission-board                   test_game_screens  GameMapSceneMissionTest.JumpOffersAMissionOnTheBoardThatSlidesAwayAndTheRoundStarts
round-loading                  round-ready-board               test_game_play     MainGameStateTest.AStoryRoundOpensOnItsLoadingScreenCountsDownAndPlays
round-counting                 round-counting                  test_game_play     MainGameStateTest.AStoryRoundOpensOnItsLoadingScreenCountsDownAndPlays
story-round                    hud_story_round                 test_game_play     HudRoundTest.StoryRoundHudDrawsItsPiecesWhereTheyBelong
story-round-tablet             hud_story_round_tablet          test_game_play     HudRoundTabletTest.TabletHudFillsTheTallerBands
boss-round-loading             round-boss-loading              test_game_play     MainGameStateTest.EveryKindOfRoundCountsDownFromItsLoadingScreenAndPlays
boss-round                     round-boss-playing              test_game_screens  ScreenGalleryTest.RoundsWhilePlaying
boss-city-attack               boss-city-attack                test_game_play     OceanDesertCityForestBossesInWorldTest.CityStampsLipMarksOverTheObjectsUntilOneEndsAfterTenSeconds
boss-west-attack               boss-west-attack                test_game_play     MagicSpaceWestAndHeroBossesInWorldTest.WestCowboyCoversTheScreenWithHolesAndSlowsTheDrag
coin-round                     round-coin-playing              test_game_screens  ScreenGalleryTest.RoundsWhilePlaying
endless-round                  round-endless-playing           test_game_screens  ScreenGalleryTest.RoundsWhilePlaying
clock-item                     hud_endless_clock_taken         test_game_play     HudRoundTest.AFullEndlessClockSaysSoWhileTheRoundPlaysOn
clock-full                     hud_endless_clock_full          test_game_play     HudRoundTest.AFullEndlessClockSaysSoWhileTheRoundPlaysOn
resumed-win                    playthrough-resumed-win-after-a-new-start test_game_playthrough ResumedWinTest.ARoundSavedAndQuitInItsWinningFindsVanishResumesStraightToItsWin
tutorial-round                 tutorial-pointing-at-step       test_game_screens  Devices/TutorialRoundTest.PlaysThroughItsStepsByTappingWhatTheHandPointsAtToItsResult/phone
tutorial-clock                 tutorial-pointing-at-the-clock  test_game_screens  Devices/TutorialRoundTest.PlaysThroughItsStepsByTappingWhatTheHandPointsAtToItsResult/phone
bubble-round-help              bubble-help                     test_game_screens  BubbleRoundTest.TheHelpComesBeforeTheFirstStartAndItsOkStartsTheRound
bubble-round                   bubble-round                    test_game_screens  BubbleRoundTest.ASeededRoundRisesScoresCostsTimeUsesTheEyeAndEndsOnTheClock
versus-intro                   versus-intro                    test_game_screens  VersusRoundTest.TheMenusDoublePlayOpensTheIntroWithNewPlayersThenTheRound
versus-round                   versus-round                    test_game_screens  VersusRoundTest.TheMenusDoublePlayOpensTheIntroWithNewPlayersThenTheRound
versus-round-tablet            versus-round-tablet             test_game_screens  VersusRoundTabletTest.TheTwoPlayfieldsFillTheScreenWithoutTheMiddlePanel
versus-round-phone4            versus-round-phone4             test_game_screens  VersusRoundWidePhoneTest.TheMiddleStripShowsTheThemesPictureBothNamesAndTallies
big-level-select-phone4        inside-phone4-big-level-select  test_game_screens  Devices/ScreensInsideTheWindowTest.EveryShownPieceLiesInsideTheWindowAndEveryCaptionOnItsPlate/phone4
big-level-select-tablet        inside-tablet-big-level-select  test_game_screens  Devices/ScreensInsideTheWindowTest.EveryShownPieceLiesInsideTheWindowAndEveryCaptionOnItsPlate/tablet
shop-items-phone4              inside-phone4-shop-items        test_game_screens  Devices/ScreensInsideTheWindowTest.EveryShownPieceLiesInsideTheWindowAndEveryCaptionOnItsPlate/phone4
shop-items-tablet              inside-tablet-shop-items        test_game_screens  Devices/ScreensInsideTheWindowTest.EveryShownPieceLiesInsideTheWindowAndEveryCaptionOnItsPlate/tablet
pause                          pause-module                    test_game_screens  PauseUITest.ThePauseButtonOpensTheBoardAndItsCloseButtonResumes
versus-pause                   versus-pause                    test_game_screens  VersusRoundTest.ThePauseSellsToThePausingPlayerContinuesAndAGiveUpByTheLeaderGivesTheOpponentOne
bonus-round-pause              bonus-round-pause               test_game_screens  MutiPauseUITest.TheBonusModePausesIntoTheRoundsStateAndItsButtonsAnswerTheRound
shop-items                     shop-items                      test_game_screens  ShopUITest.TheStoreButtonOpensTheOneShopWithItsThreeLists
shop-coin-packs                shop-coin-packs                 test_game_screens  ShopUITest.TheStoreButtonOpensTheOneShopWithItsThreeLists
shop-free-coins                shop-free-coins                 test_game_screens  ShopUITest.TheStoreButtonOpensTheOneShopWithItsThreeLists
shop-guide                     shop-guide                      test_game_screens  ShopUITest.TheGuideGivesTwoHundredCoinsForOneEyeAndRunsOnce
player-panel-info              player-panel-info               test_game_screens  PlayerEditUITest.TheMenuCharacterOpensTheOnePanelAndItsTabsChooseThePages
player-panel-skills            player-panel-skills             test_game_screens  PlayerEditUITest.TheMenuCharacterOpensTheOnePanelAndItsTabsChooseThePages
player-panel-characters        player-panel-characters         test_game_screens  PlayerEditUITest.TheMenuCharacterOpensTheOnePanelAndItsTabsChooseThePages
level-up                       level-up                        test_game_screens  LevelupUITest.TheLevelUpShowsItsBoardOverTheMenu
stage-clear                    stage-clear                     test_game_screens  StageClearUITest.AStageClearPaysByGradeAsItOpensShowsItsMedalAndConfirmLeavesForTheNextBigLevel
result-story-win               result-story-win                test_game_screens  ResultLayerTest.AThreeStarWinPlaysItsStarsThenPaysExactlyWhatItShows
result-story-loss              result-story-loss               test_game_screens  ResultLayerTest.ALossCountsFrameByFrameFromTheFirstFrame
result-story-loss-word         result-story-loss-word-phone    test_game_screens  Devices/ResultLayerDeviceTest.EveryPanelFitsTheScreen/0
result-story-mission           result-story-win-mission        test_game_screens  ResultLayerTest.AMissionFinishedInTheRoundIsShownWhenTheStarsEnd
result-coin-level              result-coin-level               test_game_screens  ResultLayerTest.TheCoinLevelPanelEndsItsCountingAndNextGoesOn
result-endless                 result-endless                  test_game_screens  ResultLayerTest.TheEndlessPanelSetsANewRecordAndCountsItsResults
result-tutorial                tutorial-result                 test_game_screens  Devices/TutorialRoundTest.PlaysThroughItsStepsByTappingWhatTheHandPointsAtToItsResult/phone
result-bubble-round            bubble-result                   test_game_screens  BubbleRoundTest.TheResultWithLevelZeroAndEachCharacterShowsItsPortrait
result-versus-win              versus-result-win               test_game_screens  VersusRoundTest.TwentyFiveAgainstTwentySevenGivesPlayerOneTheTallyAndContinueRematches
result-versus-tie              versus-result-tie               test_game_screens  VersusRoundTest.TwelveAllIsATieOnBothPanelsCountedOnceAndTheTenthRoundReportsItsAchievement
result-versus-give-up          versus-result-give-up           test_game_screens  VersusRoundTest.ThePauseSellsToThePausingPlayerContinuesAndAGiveUpByTheLeaderGivesTheOpponentOne
slot-machine                   gambling-machine-win            test_game_screens  GamBingLayerTest.OpensFromTheResultLosesTheFirstSpinPaysAWinAsShownAndCloses
slot-machine-prize             words-slot-machine              test_game_screens  WordsInFramesTest.TheSlotMachinesCountersAndPrizeLineStayOnTheirPlates
prompt-no-character            main-menu-no-role-prompt        test_game_screens  MainMenuStateTest.TheStoreWithoutARoleAsksForOneFirstAndLeadsToCharacterSelect
prompt-tutorial                big-level-select-tutorial-prompt test_game_screens  BigLevelSelectSceneTest.ANewProfileIsAskedAboutTheTutorialOnceAndCancelLeavesTheStripUsable
prompt-quit                    main-menu-quit-prompt           test_game_screens  ScreenGalleryTest.EscapeOnTheMainMenuAsksToQuitAndEscapeAgainCloses
prompt-leave-result            result-story-loss-menu-prompt   test_game_screens  ResultLayerTest.LeavingALossForTheMenuAsksAndThenRestartsTheAdventure
mission-notice                 mission-notice                  test_game_screens  MissionFrameTest.TheNoticeDropsWaitsTwoSecondsAndRisesOutOfSight
player-panel-widest-name       player-name-panel-phone4-0      test_game_screens  Devices/PlayerNameOnItsPlatesTest.TheWidestNamesShowWholeWhereverANameIsDrawn/1
reward-texts-phone4            hud-reward-texts-phone4         test_game_play     Devices/HudRoundDeviceTest.RewardTextsFlyBetweenTheBandsWhereverTheyAreGiven/1
"

if [ ! -f build/test/build.ninja ]; then
    cmake -S . -B build/test -G Ninja -DBRIVEL_WERROR=ON -DBRIVEL_WHOLE_PROGRAM_TESTS=ON \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
fi
programs=$(awk 'NF {print $3}' <<<"$gallery" | sort -u)
# shellcheck disable=SC2086  # one target each
cmake --build build/test -j "$jobs" --target $programs

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
status=0
# One program at a time: each whole-game test program takes much memory.
for program in $programs; do
    filter=$(awk -v program="$program" '$3 == program {print $4}' <<<"$gallery" | sort -u | paste -sd:)
    echo "== $program"
    BRIVEL_SCREENSHOT_DIR="$shots" BRIVEL_SCREENSHOT_SHRINK=2 \
      "build/test/tests/$program" --gtest_filter="$filter" --gtest_brief=1 || status=1
done

rm -rf docs/screens
mkdir -p docs/screens
while read -r name picture _; do
    [ -n "$name" ] || continue
    if [ -f "$shots/$picture.png" ]; then
        cp "$shots/$picture.png" "docs/screens/$name.png"
    else
        echo "missing: $picture.png (for $name)" >&2
        status=1
    fi
done <<<"$gallery"
du -sh docs/screens
exit $status
