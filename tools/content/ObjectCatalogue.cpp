/*
 * Builds the object catalogue from three text files, each read up to an optional "End" line. The
 * art list is keyed by object name. The object table picks which art objects take part and adds
 * their tags. The pack lists give the general packs, the theme packs and the kept-apart pairs.
 * load fills objects_, the pack sets and keptApart_, which every query method reads, so it must
 * run first. Pack 1 objects come from the art list alone; the others appear once per table line
 * that names them.
 */
#include "tools/content/ObjectCatalogue.h"

#include "engine/base/CCLog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

using engine2d::ccLog;
using engine2d::LogLevel;

namespace Brivel::content {
namespace {

// The tags of an object line "P<n>_<image> tags [| tags] flags": before the bar the board's,
// after it the tap's.
void readTags(const std::string& line, CatalogueObject& object) {
    std::istringstream words(line);
    std::vector<std::string> list;
    for (std::string word; words >> word;) list.push_back(word);
    bool afterBar = false;
    // The first word (the name) and the last word (the flags) are skipped. Words between them are
    // board tags until a '|', then tap tags. For example, "P3_cat pet animal | furry 0" gives
    // board {pet, animal} and tap {furry}.
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        if (list[i] == "|") afterBar = true;
        else (afterBar ? object.tapTags : object.boardTags).insert(list[i]);
    }
}

// A pair kept apart, its names in order.
std::pair<std::string, std::string> apartKey(std::string a, std::string b) {
    // Ordering the names makes (a, b) and (b, a) the same key.
    if (b < a) std::swap(a, b);
    return {std::move(a), std::move(b)};
}

bool splitName(const std::string& name, int& pack, std::string& image) {
    const std::size_t underscore = name.find('_');
    // The name must begin with "P" and a number. The image is everything after the first
    // underscore, so "P12_red_car" gives 12 and "red_car".
    if (underscore == std::string::npos || std::sscanf(name.c_str(), "P%d", &pack) != 1) return false;
    image = name.substr(underscore + 1);
    return !image.empty();
}

std::vector<std::string> readLines(const std::string& path, bool& ok) {
    std::ifstream in(path);
    // ok reports only whether the file opened. A trailing CR is dropped from each line, and lines
    // after "End" are ignored.
    ok = static_cast<bool>(in);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "End") break;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

bool ObjectCatalogue::load(const std::string& artPath, const std::string& infoPath,
                           const std::string& specialPath) {
    objects_.clear();
    generalPacks_.clear();
    themePacks_.clear();
    keptApart_.clear();
    // ok is reused for each of the three files in turn.
    bool ok = false;
    std::map<std::string, CatalogueObject> art;
    for (const std::string& line : readLines(artPath, ok)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, emoji;
        CatalogueObject object;
        // Each art line needs a name, an emoji word and a size of at least 8; extra words are
        // ignored.
        if (!(words >> name >> emoji >> object.size) || !splitName(name, object.pack, object.image) ||
            object.size < 8) {
            ccLog(LogLevel::Error, "content", "bad object art line '%s'", line.c_str());
            return false;
        }
        // The emoji word is read as a hexadecimal code point.
        object.emoji = static_cast<char32_t>(std::strtoul(emoji.c_str(), nullptr, 16));
        // A repeated name replaces the earlier line.
        art[name] = object;
    }
    // A file that fails to open yields no lines, so the failure is only reported after the loop.
    if (!ok) {
        ccLog(LogLevel::Error, "content", "cannot read '%s'", artPath.c_str());
        return false;
    }
    // The built-in specials live in pack 1 and are not in the object table.
    for (const auto& [name, object] : art) {
        // Built-ins come first, in name order because the art map is sorted by name.
        if (object.pack == 1) objects_.push_back(object);
    }
    for (const std::string& line : readLines(infoPath, ok)) {
        if (line.empty()) continue;
        // The name is the text before the first space, or the whole line when there is none.
        const std::string name = line.substr(0, line.find(' '));
        const auto it = art.find(name);
        if (it == art.end()) {
            ccLog(LogLevel::Error, "content", "object '%s' has no art", name.c_str());
            return false;
        }
        objects_.push_back(it->second);
        readTags(line, objects_.back());
    }
    if (!ok) {
        ccLog(LogLevel::Error, "content", "cannot read '%s'", infoPath.c_str());
        return false;
    }
    const std::vector<std::string> special = readLines(specialPath, ok);
    if (!ok || special.size() < 2) {
        ccLog(LogLevel::Error, "content", "cannot read the pack lists '%s'", specialPath.c_str());
        return false;
    }
    std::istringstream general(special[0]);
    // Numbers are read until the first word that is not an integer. They are pack indexes, which
    // isThemePack and anyRoundMayHold compare against pack - 1.
    for (int pack = 0; general >> pack;) generalPacks_.insert(pack);
    std::istringstream themes(special[1]);
    for (int pack = 0; themes >> pack;) themePacks_.insert(pack);
    std::set<std::string> names;
    for (const CatalogueObject& object : objects_) {
        // Built-ins are left out, so a kept-apart line cannot name a pack 1 object.
        if (object.pack != 1) names.insert(object.name());
    }
    for (std::size_t i = 2; i < special.size(); ++i) {
        std::istringstream words(special[i]);
        std::string first, second, more;
        // Blank lines from the third line on are skipped.
        if (!(words >> first)) continue;
        if (!(words >> second) || words >> more || names.count(first) == 0 || names.count(second) == 0 ||
            first == second) {
            ccLog(LogLevel::Error, "content", "'%s' line %zu: not two objects of the table kept apart",
                  specialPath.c_str(), i + 1);
            return false;
        }
        keptApart_.insert(apartKey(first, second));
    }
    return true;
}

bool ObjectCatalogue::isKeptApart(const CatalogueObject& a, const CatalogueObject& b) const {
    return keptApart_.count(apartKey(a.name(), b.name())) != 0;
}

// Every board tag of the other object must appear among this object's board or tap tags. An object
// with no board tags is answered by anything, because all_of is true on an empty range.
bool CatalogueObject::answers(const CatalogueObject& other) const {
    return std::all_of(other.boardTags.begin(), other.boardTags.end(), [this](const std::string& tag) {
        return boardTags.count(tag) != 0 || tapTags.count(tag) != 0;
    });
}

bool ObjectCatalogue::canShareRound(const CatalogueObject& a, const CatalogueObject& b) const {
    if (isKeptApart(a, b)) return false;
    // Two objects of one pack can share a round whether or not the pack is on either list, unless
    // they are kept apart.
    if (a.pack == b.pack) return true;
    // Pack 1 or a general pack pairs with any general or theme pack. Two different theme packs, or
    // a pack on neither list paired with another pack, cannot share a round.
    return (anyRoundMayHold(a.pack) && (anyRoundMayHold(b.pack) || isThemePack(b.pack))) ||
           (anyRoundMayHold(b.pack) && isThemePack(a.pack));
}

// A linear scan; the pointers stay valid until the next load.
std::vector<const CatalogueObject*> ObjectCatalogue::objectsOf(int pack) const {
    std::vector<const CatalogueObject*> result;
    for (const CatalogueObject& object : objects_) {
        if (object.pack == pack) result.push_back(&object);
    }
    return result;
}

std::set<int> ObjectCatalogue::packs() const {
    std::set<int> result;
    for (const CatalogueObject& object : objects_) result.insert(object.pack);
    return result;
}

}  // namespace Brivel::content
