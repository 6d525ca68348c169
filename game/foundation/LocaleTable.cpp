/*
 * Holds the shared translation table and fills it from a resource or from text. sharedLocaleTable
 * creates an empty table on the first call. loadFile and loadText replace its contents, and
 * localize looks texts up afterwards.
 */
#include "game/foundation/LocaleTable.h"

#include "game/foundation/ResourceFiles.h"

#include <array>
#include <memory>

namespace Brivel {
namespace {

std::unique_ptr<LocaleTable> gLocaleTable;

}  // namespace

LocaleTable* LocaleTable::sharedLocaleTable() {
    if (!gLocaleTable) gLocaleTable = std::make_unique<LocaleTable>();
    return gLocaleTable.get();
}

void LocaleTable::purgeLocaleTable() { gLocaleTable.reset(); }

void LocaleTable::loadFile(const char* path) {
    if (path == nullptr) {
        entries_.clear();
        return;
    }
    loadText(readResourceText(path));
}

void LocaleTable::loadText(std::string_view text) {
    entries_.clear();
    for (const std::string_view line : splitLines(text)) {
        // An empty line or "End" ends the whole reading; no later lines are read.
        if (line.empty() || line == "End") break;
        std::array<std::size_t, 4> quotes{};
        std::size_t found = 0;
        // Only the first four quotes of a line are noted; any after them are ignored.
        for (std::size_t at = line.find('"'); at != std::string_view::npos && found < 4;
             at = line.find('"', at + 1)) {
            quotes[found++] = at;
        }
        if (found == 0) break;
        // A line with one to three quotes is skipped, but reading goes on.
        if (found < 4) continue;  // a line without both strings adds nothing
        // For the line "Play" "Jouer" the key is Play and the value is Jouer; text outside the
        // quotes is ignored.
        const std::string_view key = line.substr(quotes[0] + 1, quotes[1] - quotes[0] - 1);
        const std::string_view value = line.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1);
        entries_.emplace(std::string(key), std::string(value));  // the first line of a key wins
    }
}

std::string LocaleTable::localize(const std::string& text) const {
    const auto entry = entries_.find(text);
    // Returns a copy, and a text without a translation comes back unchanged.
    return entry != entries_.end() ? entry->second : text;
}

}  // namespace Brivel
