#include "game/foundation/TipsTable.h"

#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/ResourceFiles.h"

#include <memory>

namespace Brivel {
namespace {

std::unique_ptr<TipsTable> gTipsTable;

}  // namespace

void TipsTable::createSharedTable() {
    if (gTipsTable) return;
    gTipsTable.reset(new TipsTable());
    gTipsTable->loadTips();
}

void TipsTable::purgeSharedTable() { gTipsTable.reset(); }

TipsTable* TipsTable::sharedTable() { return gTipsTable.get(); }

void TipsTable::loadTips() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const std::string path =
        record != nullptr ? record->localizedResourcePath("tips.txt") : std::string();
    loadTipsText(readResourceText(path.c_str()));
}

void TipsTable::loadTipsText(std::string_view text) {
    tips_.clear();
    for (const std::string_view line : splitLines(text)) {
        if (line.empty() || line == "End") break;
        tips_.emplace_back(line);
    }
}

std::string TipsTable::randomTip() const {
    if (tips_.empty()) return std::string();
    return tips_[static_cast<std::size_t>(randomInt(0, static_cast<int>(tips_.size()) - 1))];
}

std::string TipsTable::randomTipShorterThan(std::size_t maxBytes) const {
    std::string tip;
    for (std::size_t draw = 0; draw < tips_.size(); ++draw) {
        tip = randomTip();
        if (tip.size() <= maxBytes) break;
    }
    return tip;
}

}  // namespace Brivel
