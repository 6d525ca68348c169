#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Brivel {

// Short hint texts shown at random, one per line of "tips.txt" in the language folder, up to
// the first empty line or "End". Main thread only.
class TipsTable {
public:
    static void createSharedTable();  // once; loads the file
    static void purgeSharedTable();
    static TipsTable* sharedTable();  // null while there is none

    void loadTips();                    // empties the list and reads the file
    void loadTipsText(std::string_view text);  // empties the list and reads the text

    std::string randomTip() const;  // empty when there are no tips
    // A tip of at most maxBytes bytes: draws again while the tip is longer, at most as many
    // draws as there are tips, and answers the last draw even when it is still too long.
    std::string randomTipShorterThan(std::size_t maxBytes) const;

    const std::vector<std::string>& tips() const { return tips_; }

private:
    TipsTable() = default;

    std::vector<std::string> tips_;
};

}  // namespace Brivel
