#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Brivel {

// Translations of the game's English UI texts, read from "data/chs.locale". Each line holds
// two quoted strings, the English key and its translation; reading stops at the first line that
// is empty, equals "End" or holds no quote. The first line of a key wins. UTF-8; main thread.
class LocaleTable {
public:
    static LocaleTable* sharedLocaleTable();  // created empty on first use
    static void purgeLocaleTable();

    // Empties the table, then reads the resource at path (nothing for null or a missing file).
    void loadFile(const char* path);
    // Empties the table, then reads the lines of text.
    void loadText(std::string_view text);

    // The translation of text, or text itself when the table has none.
    std::string localize(const std::string& text) const;

    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace Brivel
