/*
 * Reads a line-based inventory in which each non-blank, non-comment line holds a kind word and a
 * path. As the kind requires, a recipe word and a WxH size follow, then key=value parameters. load
 * clears earlier entries and stops at the first bad line. parseLine turns each line into an
 * InventoryEntry and, through currentSheet, tracks which sheet entry the following frame lines
 * attach to. framesOf later gathers a sheet's frames by the sheet index stored in each frame.
 */
#include "tools/content/InventoryFile.h"

#include "engine/base/CCLog.h"

#include <cstdlib>
#include <fstream>
#include <map>

using engine2d::ccLog;
using engine2d::LogLevel;

namespace Brivel::content {
namespace {

// Kind word -> (kind, words before the parameters: path, recipe, size).
struct KindInfo {
    // hasRecipe and hasSize say whether the recipe word, then the size word, must follow the path.
    EntryKind kind;
    bool hasRecipe;
    bool hasSize;
};

const std::map<std::string, KindInfo>& kindWords() {
    static const std::map<std::string, KindInfo> words = {
        {"sheet", {EntryKind::Sheet, false, false}},
        {"frame", {EntryKind::Frame, true, true}},
        {"image", {EntryKind::Image, true, true}},
        {"loose", {EntryKind::Loose, true, true}},
        {"table", {EntryKind::Table, false, false}},
        {"objects", {EntryKind::Objects, false, false}},
        {"sound", {EntryKind::Sound, true, false}},
        {"music", {EntryKind::Music, true, false}},
        {"charmap", {EntryKind::CharMap, true, true}},
        {"bmfont", {EntryKind::BitmapFont, true, false}},
        {"armatures", {EntryKind::Armatures, false, false}},
        {"armature", {EntryKind::Armature, false, false}},
        {"ui", {EntryKind::UiFile, false, false}},
        {"particle", {EntryKind::Particle, false, false}},
        {"later", {EntryKind::Later, false, false}},
        {"output", {EntryKind::Output, false, false}},
    };
    // Built on first use; kind words match exactly and are case-sensitive.
    return words;
}

}  // namespace

bool parseSize(const std::string& word, int& width, int& height) {
    const std::size_t x = word.find('x');
    // Rejects a word with no 'x', one starting with 'x' or one ending with it, such as "x64" or
    // "64x".
    if (x == std::string::npos || x == 0 || x + 1 >= word.size()) return false;
    char* end = nullptr;
    width = static_cast<int>(std::strtol(word.c_str(), &end, 10));
    // The width's digits must run exactly up to the 'x', so "12ax4" fails.
    if (end != word.c_str() + x) return false;
    height = static_cast<int>(std::strtol(word.c_str() + x + 1, &end, 10));
    // For example, "256x128" gives 256 and 128; "0x5" fails because the width is not positive, and
    // "5000x10" fails the 4096 limit.
    return *end == '\0' && width > 0 && height > 0 && width <= 4096 && height <= 4096;
}

bool InventoryFile::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ccLog(LogLevel::Error, "content", "cannot read the inventory '%s'", path.c_str());
        return false;
    }
    // Entries are cleared only once the file opens, so a failed open keeps the old entries. A bad
    // line leaves the entries read before it.
    entries_.clear();
    std::string line;
    int number = 0;
    // -1 means no sheet is open, so frame lines are refused.
    int currentSheet = -1;
    while (std::getline(in, line)) {
        ++number;
        if (!parseLine(line, number, currentSheet)) {
            ccLog(LogLevel::Error, "content", "%s:%d: cannot read the line '%s'", path.c_str(),
                  number, line.c_str());
            return false;
        }
    }
    return true;
}

bool InventoryFile::parseLine(const std::string& line, int number, int& currentSheet) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    // Blank lines, whitespace-only lines and lines whose first visible character is '#' are
    // accepted and add nothing.
    if (first == std::string::npos || line[first] == '#') return true;
    std::vector<std::string> words;
    // Every line needs at least the kind word and the path.
    if (!splitWords(line, words) || words.size() < 2) return false;
    const auto kind = kindWords().find(words[0]);
    if (kind == kindWords().end()) return false;

    InventoryEntry entry;
    entry.kind = kind->second.kind;
    entry.path = words[1];
    entry.line = number;
    std::size_t next = 2;
    if (kind->second.hasRecipe) {
        if (next >= words.size()) return false;
        entry.recipe = words[next++];
    }
    if (kind->second.hasSize) {
        if (next >= words.size() || !parseSize(words[next++], entry.width, entry.height)) return false;
    }
    for (; next < words.size(); ++next) {
        const std::size_t equals = words[next].find('=');
        // A word with no '=', or starting with '=', is a free note, allowed only for Later and
        // Output. Notes are joined with single spaces in order, so the words "made" and "later"
        // become "made later".
        if (equals == std::string::npos || equals == 0) {
            // Listed-only lines carry a free note.
            if (entry.kind != EntryKind::Later && entry.kind != EntryKind::Output) return false;
            const std::string note = entry.params.text("note");
            entry.params.set("note", note.empty() ? words[next] : note + " " + words[next]);
            continue;
        }
        // The split is at the first '=', so a value may itself contain '='.
        entry.params.set(words[next].substr(0, equals), words[next].substr(equals + 1));
    }
    if (entry.kind == EntryKind::Sheet) {
        // The sheet's index is the position it takes after the push_back below.
        currentSheet = static_cast<int>(entries_.size());
    } else if (entry.kind == EntryKind::Frame) {
        if (currentSheet < 0) return false;
        entry.sheet = currentSheet;
    } else {
        // Any other kind ends the run of frames, so a frame after, say, an image line is refused.
        currentSheet = -1;
    }
    entries_.push_back(std::move(entry));
    return true;
}

// A linear scan in inventory order; the pointers stay valid until entries_ changes on the next
// load.
std::vector<const InventoryEntry*> InventoryFile::framesOf(int sheetIndex) const {
    std::vector<const InventoryEntry*> frames;
    for (const InventoryEntry& entry : entries_) {
        if (entry.kind == EntryKind::Frame && entry.sheet == sheetIndex) frames.push_back(&entry);
    }
    return frames;
}

}  // namespace Brivel::content
