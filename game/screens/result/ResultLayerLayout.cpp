/*
 * Supplies the result-screen positions that depend on the device class, and the header declares
 * them. Each function works its point out again on every call through byDevice, which takes three
 * values: the two phones first and the tablet last. phonesOr passes one value for both phones.
 * Nothing is cached, so each answer follows the device class in force when it is called.
 */
#include "game/screens/result/ResultLayerLayout.h"

#include "game/screens/common/ScreenLayoutConstants.h"

namespace Brivel {

namespace {

using engine2d::CCPoint;

// The same value on both phones.
float phonesOr(float phones, float tablet) { return byDevice(phones, phones, tablet); }

}  // namespace

// The three stars share one height and step rightwards: on the tablet they sit at x 185, 250 and
// 305, all at y 315.
CCPoint kResultStar1Pos() { return CCPoint(byDevice(195, 225, 185), phonesOr(280, 315)); }
CCPoint kResultStar2Pos() { return CCPoint(byDevice(250, 280, 250), phonesOr(280, 315)); }
CCPoint kResultStar3Pos() { return CCPoint(byDevice(305, 350, 305), phonesOr(280, 315)); }
CCPoint kResultEndlessCountPos() { return CCPoint(byDevice(480, 460, 480), 330); }
// Half-way between the experience bar above it and the coin box below it, clear of both.
CCPoint kResultEndlessTipPos() { return CCPoint(byDevice(470, 460, 470), 245); }
CCPoint kResultEndlessExpPos() { return CCPoint(byDevice(480, 460, 480), 280); }
CCPoint kResultEndlessCoinsPos() { return CCPoint(380, phonesOr(170, 160)); }
CCPoint kResultEndlessRecordPos() { return CCPoint(540, phonesOr(183, 173)); }
CCPoint kResultCharacterPos() { return CCPoint(byDevice(240, 270, 240), phonesOr(225, 245)); }
CCPoint kResultCoinCountPos() { return CCPoint(270, phonesOr(130, 140)); }
// The negative height puts the coin paper below its parent's origin, 10 points lower on the tablet
// than on the phones.
CCPoint kResultCoinFramePos() { return CCPoint(byDevice(270, 280, 270), phonesOr(-20, -30)); }
CCPoint kResultLossEarPos() { return CCPoint(byDevice(-540, -630, -540), -28); }
float kResultWinSkillNoticeY() { return phonesOr(231, 251); }
float kResultFailSkillNoticeY() { return phonesOr(110, 120); }
float kResultEndlessSkillNoticeY() { return phonesOr(305, 343); }
float kResultCoinSkillNoticeY() { return phonesOr(301, 331); }

}  // namespace Brivel
