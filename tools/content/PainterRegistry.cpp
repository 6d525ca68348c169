/*
 * Looks up painters by recipe word in one fixed table that pairs each word with the painter that
 * draws it.
 */
#include "tools/content/Painters.h"

#include <map>

namespace Brivel::content {

Painter findPainter(const std::string& recipe) {
    // Built on the first call and kept for the program's life; a function-local static is
    // initialised once, even if several threads call at the same time. A new painter needs a line
    // here as well as its declaration, or its recipe word finds nothing.
    static const std::map<std::string, Painter> painters = {
        {"scene", paintScene},     {"map", paintMap},          {"fill", paintFill},
        {"button", paintButton},   {"panel", paintPanel},      {"bar", paintBar},
        {"barframe", paintBarFrame}, {"plate", paintPlate},   {"podium", paintPodium},
        {"themebar", paintThemeBar}, {"slot", paintSlot},      {"emoji", paintEmoji},
        {"badge", paintBadge},     {"portrait", paintPortrait}, {"star", paintStar},
        {"medal", paintMedal},     {"glow", paintGlow},        {"rays", paintRays},
        {"ring", paintRing},       {"bubble", paintBubble},    {"waypoint", paintWaypoint},
        {"title", paintTitle},     {"sparkle", paintSparkle},  {"card", paintCard},
        {"cooldown", paintCooldown}, {"beam", paintBeam},      {"speech", paintSpeech},
        {"puff", paintPuff},       {"bolt", paintBolt},        {"laser", paintLaser},
        {"arc", paintArc},         {"hole", paintHole},        {"streak", paintStreak},
        {"confetti", paintConfetti}, {"smoke", paintSmoke},
        {"buycard", paintBuyCard}, {"buyrow", paintBuyRow},    {"pauseboard", paintPauseBoard},
    };
    const auto it = painters.find(recipe);
    // An unknown or misspelt word, including one in the wrong case, gives null rather than
    // throwing, so the caller decides how to report it.
    return it == painters.end() ? nullptr : it->second;
}

}  // namespace Brivel::content
