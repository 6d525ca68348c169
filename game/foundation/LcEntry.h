#pragma once

#include <string>

namespace Brivel {

// The board captions of one tag: the word, the text for one remaining target and the text for
// several ("a cup", "cups"). Underscores of captions 2 and 3 become blanks.
struct LcEntry {
    LcEntry() = default;
    LcEntry(std::string first, std::string second, std::string third);

    // The entry of a tag without captions: three empty texts.
    static const LcEntry& empty();

    std::string caption1;
    std::string caption2;
    std::string caption3;
};

}  // namespace Brivel
