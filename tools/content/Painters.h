/*
 * Declares the Painter function type and one painter per recipe word; findPainter maps a word to
 * one of these, and the caller runs it on a canvas with the entry's parameters. A painter reports
 * failure by returning false: paintScene does so on an unknown theme, and paintMap when its scene
 * fails, while paintFill, paintSmoke and paintConfetti always return true. Each painter must match
 * the Painter signature exactly, because the registry stores plain function pointers.
 */
#pragma once

#include "tools/content/Canvas.h"
#include "tools/content/ContentParams.h"

#include <string>

namespace Brivel::content {

// Draws one picture into a canvas of the entry's size from the entry's parameters. False
// (the build fails) when the parameters make no picture.
using Painter = bool (*)(Canvas& canvas, const ContentParams& params);

// The painter of a recipe word; null when there is none.
Painter findPainter(const std::string& recipe);

// Painters by family (one source file each).
bool paintScene(Canvas& canvas, const ContentParams& params);
// Paints the theme scene first, then overlays the road and stepping stones read from the "trail"
// parameter; fails only when the scene does.
bool paintMap(Canvas& canvas, const ContentParams& params);
// Covers the whole canvas with "colour" (black by default), or with a radial blend out to "edge"
// when that parameter is present.
bool paintFill(Canvas& canvas, const ContentParams& params);
bool paintButton(Canvas& canvas, const ContentParams& params);
bool paintPanel(Canvas& canvas, const ContentParams& params);
bool paintBar(Canvas& canvas, const ContentParams& params);
bool paintBarFrame(Canvas& canvas, const ContentParams& params);
bool paintPlate(Canvas& canvas, const ContentParams& params);
bool paintPodium(Canvas& canvas, const ContentParams& params);
bool paintThemeBar(Canvas& canvas, const ContentParams& params);
bool paintSlot(Canvas& canvas, const ContentParams& params);
bool paintEmoji(Canvas& canvas, const ContentParams& params);
bool paintBadge(Canvas& canvas, const ContentParams& params);
bool paintPortrait(Canvas& canvas, const ContentParams& params);
bool paintStar(Canvas& canvas, const ContentParams& params);
bool paintMedal(Canvas& canvas, const ContentParams& params);
bool paintGlow(Canvas& canvas, const ContentParams& params);
bool paintRays(Canvas& canvas, const ContentParams& params);
bool paintRing(Canvas& canvas, const ContentParams& params);
bool paintBubble(Canvas& canvas, const ContentParams& params);
bool paintWaypoint(Canvas& canvas, const ContentParams& params);
bool paintTitle(Canvas& canvas, const ContentParams& params);
bool paintSparkle(Canvas& canvas, const ContentParams& params);
bool paintCard(Canvas& canvas, const ContentParams& params);
bool paintCooldown(Canvas& canvas, const ContentParams& params);
bool paintBeam(Canvas& canvas, const ContentParams& params);
bool paintSpeech(Canvas& canvas, const ContentParams& params);
bool paintPuff(Canvas& canvas, const ContentParams& params);
bool paintBolt(Canvas& canvas, const ContentParams& params);
bool paintLaser(Canvas& canvas, const ContentParams& params);
bool paintArc(Canvas& canvas, const ContentParams& params);
bool paintHole(Canvas& canvas, const ContentParams& params);
bool paintStreak(Canvas& canvas, const ContentParams& params);
bool paintConfetti(Canvas& canvas, const ContentParams& params);
bool paintSmoke(Canvas& canvas, const ContentParams& params);
bool paintBuyCard(Canvas& canvas, const ContentParams& params);
bool paintBuyRow(Canvas& canvas, const ContentParams& params);
bool paintPauseBoard(Canvas& canvas, const ContentParams& params);

}  // namespace Brivel::content
