#pragma once

// Index: lifetime; loaders of the three data files; lookups; picks; active packs; size index.

#include "game/foundation/LcEntry.h"
#include "game/foundation/ObjectInfo.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brivel {

// The catalogue of everything that can lie on a playfield: the six built-in specials and the
// objects of "data/ios/info.txt", grouped into packs, indexed by tag, by pack and by the cell
// box they fill, with the board captions of "data/ios/lc.txt" and the pack lists of
// "data/ios/special.txt" (with the pairs of objects that look alike, which a round never lays
// out together). A pack is always named by its index, the pack number n - 1; pack
// index 0 holds the built-ins, the files' objects belong to pack indexes 1 to 16.
//
// Every pick answers a record the library owns, or null ("none") when nothing fits: an empty
// pack, a tag no pack carries, a size without objects. Picks draw from rand. Main thread only.
class ObjectLibrary {
public:
    static constexpr int kBuiltinCount = 6;   // coin, obstacle, bomb, box, time bonus, bean
    static constexpr int kCountedPacks = 16;  // pack indexes 1 to 16 (packs 2 to 17)
    static constexpr int kNoWorld = -1;       // the play mode of a pick outside a playfield world

    // Made once: the built-ins, then the three files.
    static void createSharedLibrary();
    // Deletes the library and every record.
    static void purgeSharedLibrary();
    static ObjectLibrary* sharedLibrary();  // null while there is none

    ~ObjectLibrary();
    ObjectLibrary(const ObjectLibrary&) = delete;
    ObjectLibrary& operator=(const ObjectLibrary&) = delete;

    // Loaders. The text forms read what the file forms read from the archive; a malformed line
    // is skipped with one log line.
    void addBuiltinSpecials();
    void loadSpecialPacks();  // "data/ios/special.txt": pack lists, then pairs kept apart
    void loadObjectInfos();   // "data/ios/info.txt", replacing the objects after the built-ins
    void loadLcEntries();     // "data/ios/lc.txt"
    void loadSpecialPacksText(std::string_view text);
    void loadObjectInfosText(std::string_view text);
    void loadLcEntriesText(std::string_view text);

    // The record at a position of the objects list (0-5 the built-ins), or null.
    const ObjectInfo* getObjectInfo(int position) const;
    // The record at position number - 1 for 1 <= number < objects, else null.
    const ObjectInfo* getObjectInfoChecked(int number) const;
    // The captions of a tag, or the empty entry.
    const LcEntry& findLcEntry(const std::string& key) const;
    // Whether the record may lie in the current round: the specials but the time bonus always,
    // else a record of an active pack or of the current theme's pack.
    bool isObjectAllowed(const ObjectInfo& record) const;
    bool isThemePack(int packIndex) const;
    // The records that never lie on one field with this one: the pairs of lines "P<n>_<image>
    // P<n>_<image>" after the pack lists. A name the objects list lacks keeps nothing apart.
    const std::vector<const ObjectInfo*>& keptApartFrom(const ObjectInfo& record) const;

    const ObjectInfo* pickObjectOfPack(int packIndex) const;
    const ObjectInfo* pickObjectOfCurrentPack() const;  // of the current theme's pack
    // A record for the world of the play mode (kNoWorld outside one): one of a pack, rarely a
    // built-in special, of which one draw gives the bean in a versus world, the time bonus in
    // another world and the obstacle outside a world.
    const ObjectInfo* pickObjectAtRandom(bool preferTheme, bool activeOnly, int worldMode) const;
    // A record that fills the cell box, preferring allowed ones.
    const ObjectInfo* pickObjectBySize(int widthCells, int heightCells) const;
    // A record of the tag index under "<tag>_<pack index>".
    const ObjectInfo* pickObjectByTagKey(const std::string& key) const;
    // A record carrying the tag from the current theme's pack or an active pack.
    const ObjectInfo* pickObjectWithTag(const std::string& tag) const;
    const ObjectInfo* pickRandomSpecial() const;  // coin, obstacle, bomb or box

    void setActivePacks(std::vector<int> packs);
    // Draws count packs of the all-packs list (all of them when it has no more).
    void chooseActivePacks(int count);

    // The size-index key of a cell box of a size class: class x 100 + the box's reduced
    // longer side + 10 x its reduced shorter side.
    static int sizeKey(int width, int height, int sizeClass);
    void indexObjectSizes(const ObjectInfo& record);

    const std::vector<int>& activePacks() const { return activePacks_; }
    const std::vector<int>& themePacks() const { return themePacks_; }  // entry t - 1: theme t
    const std::vector<int>& allPacks() const { return allPacks_; }
    int objectCount() const { return static_cast<int>(objects_.size()); }
    // Objects of "data/ios/info.txt" per pack index 1 to 16.
    const std::array<int, kCountedPacks>& packCounts() const { return packCounts_; }
    std::size_t lcEntryCount() const { return captions_.size(); }
    std::size_t tagIndexSize() const { return tagIndex_.size(); }
    std::size_t sizeIndexSize() const { return sizeIndex_.size(); }

    int currentTheme = 1;  // 1-7, set by each round

private:
    ObjectLibrary();

    void appendRecord(std::unique_ptr<ObjectInfo> record);
    // Finds the records of the pairs kept apart, after either file loads.
    void linkApartPairs();
    // The theme pack of the current theme, or -1.
    int currentThemePack() const;

    std::vector<int> activePacks_;
    std::vector<int> themePacks_;
    std::vector<int> allPacks_;
    std::vector<std::unique_ptr<ObjectInfo>> objects_;
    std::multimap<int, const ObjectInfo*> sizeIndex_;
    std::map<std::string, LcEntry> captions_;
    std::multimap<std::string, const ObjectInfo*> tagIndex_;
    std::vector<std::pair<std::string, std::string>> apartNames_;
    std::map<const ObjectInfo*, std::vector<const ObjectInfo*>> apart_;
    std::array<int, kCountedPacks> packCounts_{};
    // The records of each counted pack in file order, so a pick stays inside its pack even
    // when the file does not list the packs one after another.
    std::array<std::vector<const ObjectInfo*>, kCountedPacks> packObjects_;
};

// Whether the list holds the value.
bool containsValue(const std::vector<int>& list, int value);

}  // namespace Brivel
