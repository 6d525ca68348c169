#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Brivel {

// Where a tip is shown: after or before a round on the scrolling playfield (every tip), or on
// the bubble round's result (only the tips that hold there).
enum class TipsFor { kPlayfieldRound, kBubbleRound };

// Short hint texts shown at random, one per line of "tips.txt" in the language folder, up to
// the first empty line or "End". A line that starts with "[playfield] " is a tip of the
// playfield alone (dragging it, objects hidden among others, items the bubble round lacks): the
// bubble round never shows it, and the mark is not part of its text. Main thread only.
class TipsTable {
public:
    static void createSharedTable();  // once; loads the file
    static void purgeSharedTable();
    static TipsTable* sharedTable();  // null while there is none

    void loadTips();                    // empties the list and reads the file
    void loadTipsText(std::string_view text);  // empties the list and reads the text

    std::string randomTip(TipsFor where = TipsFor::kPlayfieldRound) const;  // empty when there are none
    // A tip of at most maxBytes bytes: draws again while the tip is longer, at most as many
    // draws as there are tips, and answers the last draw even when it is still too long.
    std::string randomTipShorterThan(std::size_t maxBytes, TipsFor where = TipsFor::kPlayfieldRound) const;

    // The tips shown there, in file order.
    const std::vector<std::string>& tips(TipsFor where = TipsFor::kPlayfieldRound) const;

private:
    TipsTable() = default;

    std::vector<std::string> tips_;        // every tip
    std::vector<std::string> bubbleTips_;  // those without the playfield's mark
};

}  // namespace Brivel
