/*
 * Keeps one shared table of tips, sorted into two lists as they load. Every line goes to the full
 * list and only unmarked lines to the bubble list, so tips() and the random draws just pick a
 * list.
 */
#include "game/foundation/TipsTable.h"

#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/ResourceFiles.h"

#include <memory>

namespace Brivel {
namespace {

std::unique_ptr<TipsTable> gTipsTable;

constexpr std::string_view kPlayfieldMark = "[playfield] ";

}  // namespace

void TipsTable::createSharedTable() {
    if (gTipsTable) return;
    // The constructor is private, so make_unique cannot reach it; reset with new can, since this
    // is a member.
    gTipsTable.reset(new TipsTable());
    gTipsTable->loadTips();
}

void TipsTable::purgeSharedTable() { gTipsTable.reset(); }

TipsTable* TipsTable::sharedTable() { return gTipsTable.get(); }

void TipsTable::loadTips() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Without a player record, the path is empty.
    const std::string path =
        record != nullptr ? record->localizedResourcePath("tips.txt") : std::string();
    loadTipsText(readResourceText(path.c_str()));
}

void TipsTable::loadTipsText(std::string_view text) {
    tips_.clear();
    bubbleTips_.clear();
    for (std::string_view line : splitLines(text)) {
        if (line.empty() || line == "End") break;
        // substr clamps to the line's length, so a line shorter than the mark simply does not
        // match.
        const bool playfieldOnly = line.substr(0, kPlayfieldMark.size()) == kPlayfieldMark;
        if (playfieldOnly) line.remove_prefix(kPlayfieldMark.size());
        tips_.emplace_back(line);
        if (!playfieldOnly) bubbleTips_.emplace_back(line);
    }
}

const std::vector<std::string>& TipsTable::tips(TipsFor where) const {
    return where == TipsFor::kBubbleRound ? bubbleTips_ : tips_;
}

std::string TipsTable::randomTip(TipsFor where) const {
    const std::vector<std::string>& shown = tips(where);
    if (shown.empty()) return std::string();
    return shown[static_cast<std::size_t>(randomInt(0, static_cast<int>(shown.size()) - 1))];
}

std::string TipsTable::randomTipShorterThan(std::size_t maxBytes, TipsFor where) const {
    std::string tip;
    // The bound is the size of the list, so an empty list draws nothing and answers an empty tip.
    for (std::size_t draw = 0; draw < tips(where).size(); ++draw) {
        tip = randomTip(where);
        if (tip.size() <= maxBytes) break;
    }
    return tip;
}

}  // namespace Brivel
