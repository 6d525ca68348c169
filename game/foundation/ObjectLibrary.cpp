/*
 * Holds the object catalogue and draws objects for a round. The constructor registers the global
 * instance and appends the six special records at positions 0 to 5. It then reads the pack lists
 * and kept-apart pairs, the object lines, and the caption entries. Each *Text loader also works
 * alone on given text and rebuilds what it owns. Loaded objects are indexed per pack, under tag
 * keys "<tag>_<pack index>" and under size keys. The pickers combine these with the active packs
 * and the current theme pack, which the caller sets through setActivePacks, chooseActivePacks and
 * currentTheme.
 */
#include "game/foundation/ObjectLibrary.h"

#include "engine/base/CCLog.h"
#include "engine/base/NumberConversion.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/ResourceFiles.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/WordReader.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace Brivel {
namespace {

using engine2d::LogLevel;

constexpr const char* kObjectLogTag = "objects";
constexpr const char* kSpecialFile = "data/ios/special.txt";
constexpr const char* kInfoFile = "data/ios/info.txt";
constexpr const char* kLcFile = "data/ios/lc.txt";

// Set by the constructor and cleared by the destructor, so sharedLibrary is null before
// createSharedLibrary and after purgeSharedLibrary.
ObjectLibrary* gObjectLibrary = nullptr;

// Packs are checked by index (pack number minus one), so pack index 1 is the record name "P2".
bool isCountedPack(int packIndex) {
    return packIndex >= 1 && packIndex <= ObjectLibrary::kCountedPacks;
}

// The numbers of a pack-list line: each run of characters followed by a blank. Text after
// the last blank is no number. Packs outside 1-16 are dropped with one log line.
std::vector<int> readPackList(std::string_view line, int lineNumber) {
    std::vector<int> packs;
    bool dropped = false;
    std::size_t start = 0;
    // Example: "3 5 7 " yields 3, 5 and 7, while "3 5 7" yields only 3 and 5.
    for (std::size_t blank = line.find(' '); blank != std::string_view::npos;
         start = blank + 1, blank = line.find(' ', start)) {
        if (blank == start) continue;  // two blanks in a row
        const int pack = std::atoi(std::string(line.substr(start, blank - start)).c_str());
        if (isCountedPack(pack)) {
            packs.push_back(pack);
        } else {
            dropped = true;
        }
    }
    if (dropped) {
        engine2d::ccLog(LogLevel::Warning, kObjectLogTag,
                        "'%s' line %d: packs outside 1-16 are left out", kSpecialFile, lineNumber);
    }
    return packs;
}

}  // namespace

ObjectLibrary::ObjectLibrary() {
    // The built-ins go in first so that their positions match their kinds, since
    // addBuiltinSpecials adds nothing to a non-empty list. Each later loader relinks the
    // kept-apart pairs itself.
    gObjectLibrary = this;
    addBuiltinSpecials();
    loadSpecialPacks();
    loadObjectInfos();
    loadLcEntries();
}

ObjectLibrary::~ObjectLibrary() {
    if (gObjectLibrary == this) gObjectLibrary = nullptr;
}

void ObjectLibrary::createSharedLibrary() {
    // The constructor stores itself in the global, so the new object is kept; a second call while
    // one exists does nothing.
    if (gObjectLibrary == nullptr) new ObjectLibrary();
}

void ObjectLibrary::purgeSharedLibrary() { delete gObjectLibrary; }

ObjectLibrary* ObjectLibrary::sharedLibrary() { return gObjectLibrary; }

void ObjectLibrary::appendRecord(std::unique_ptr<ObjectInfo> record) {
    // The position equals the index in objects_, which is what getObjectInfo looks up.
    record->position = static_cast<int>(objects_.size());
    indexObjectSizes(*record);
    objects_.push_back(std::move(record));
}

void ObjectLibrary::addBuiltinSpecials() {
    static const char* const kLines[kBuiltinCount] = {"P1_coin 2", "P1_shit 2", "P1_bomb 2",
                                                      "P1_box 2",  "P1_time 2", "P1_bean 2"};
    // Kind kCoin + i at position i puts each special kind k at position k - 1, which
    // pickObjectAtRandom and pickRandomSpecial rely on. For example, kBomb (3) is at position 2,
    // "P1_bomb". Flags 2 marks every built-in neverTurned.
    if (!objects_.empty()) return;
    for (int i = 0; i < kBuiltinCount; ++i) {
        appendRecord(std::make_unique<ObjectInfo>(kLines[i], ObjectInfo::kCoin + i));
    }
}

void ObjectLibrary::loadSpecialPacks() { loadSpecialPacksText(readResourceText(kSpecialFile)); }

void ObjectLibrary::loadSpecialPacksText(std::string_view text) {
    allPacks_.clear();
    themePacks_.clear();
    apartNames_.clear();
    const std::vector<std::string_view> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size() && lines[i] != "End"; ++i) {
        if (i < 2) {
            (i == 0 ? allPacks_ : themePacks_) = readPackList(lines[i], static_cast<int>(i) + 1);
            continue;
        }
        WordReader words(lines[i]);
        std::string_view first, second, more;
        if (!words.next(first)) continue;  // a blank line
        if (!words.next(second) || words.next(more)) {
            engine2d::ccLog(LogLevel::Warning, kObjectLogTag, "'%s' line %d: not two objects kept apart; skipped",
                            kSpecialFile, static_cast<int>(i) + 1);
            continue;
        }
        apartNames_.emplace_back(first, second);
    }
    linkApartPairs();
}

void ObjectLibrary::loadObjectInfos() { loadObjectInfosText(readResourceText(kInfoFile)); }

void ObjectLibrary::loadObjectInfosText(std::string_view text) {
    // Back to the built-ins alone.
    const std::size_t builtins = std::min<std::size_t>(objects_.size(), kBuiltinCount);
    // Shrinking to the built-ins destroys every loaded record, so both indexes are cleared and
    // refilled with the built-ins' size keys before new lines are read. Links to old records in
    // apart_ remain until linkApartPairs runs at the end.
    objects_.resize(builtins);
    tagIndex_.clear();
    sizeIndex_.clear();
    for (const auto& record : objects_) indexObjectSizes(*record);
    packCounts_.fill(0);
    for (auto& pack : packObjects_) pack.clear();

    int lineNumber = 0;
    for (const std::string_view line : splitLines(text)) {
        ++lineNumber;
        if (line == "End") break;
        if (line.empty()) continue;
        auto record = std::make_unique<ObjectInfo>(std::string(line), ObjectInfo::kOrdinary);
        const char* problem = nullptr;
        if (!record->isWellFormed()) {
            problem = "no pack and picture name";
        } else if (!isCountedPack(record->packIndex)) {
            problem = "pack outside 2-17";
        } else if (!record->hasPicture()) {
            problem = "picture missing from the image sets";
        }
        if (problem != nullptr) {
            engine2d::ccLog(LogLevel::Warning, kObjectLogTag, "'%s' line %d: %s; skipped", kInfoFile,
                            lineNumber, problem);
            continue;
        }
        const int pack = record->packIndex;
        // A valid pack index starts at 1, so slot pack - 1 is used. Tags are keyed by index, so
        // "P3_cup" tagged kitchen goes under "kitchen_2".
        ++packCounts_[static_cast<std::size_t>(pack - 1)];
        packObjects_[static_cast<std::size_t>(pack - 1)].push_back(record.get());
        for (const std::string& tag : record->firstTags) {
            tagIndex_.emplace(formatString("%s_%d", tag, pack), record.get());
        }
        appendRecord(std::move(record));
    }
    linkApartPairs();
}

void ObjectLibrary::linkApartPairs() {
    apart_.clear();
    if (apartNames_.empty()) return;
    std::map<std::string, const ObjectInfo*> byName;
    // Names are rebuilt as "<pack>_<image>". For a duplicate name the first record wins, which
    // puts a built-in ahead of a loaded one.
    for (const auto& record : objects_) byName.emplace(record->packName + "_" + record->imageName, record.get());
    for (const auto& [first, second] : apartNames_) {
        const auto a = byName.find(first);
        const auto b = byName.find(second);
        // A pair naming an unknown record, or the same record twice, is skipped. Each link is
        // stored both ways, and a pair listed twice is linked twice.
        if (a == byName.end() || b == byName.end() || a->second == b->second) continue;
        apart_[a->second].push_back(b->second);
        apart_[b->second].push_back(a->second);
    }
}

void ObjectLibrary::loadLcEntries() { loadLcEntriesText(readResourceText(kLcFile)); }

void ObjectLibrary::loadLcEntriesText(std::string_view text) {
    captions_.clear();
    WordReader words(text);
    std::string_view key;
    // Each entry is a key and three caption words. Reading ends at "End" or at the first entry
    // with fewer than three words, and a repeated key keeps its first captions.
    while (words.next(key) && key != "End") {
        std::string_view captions[3];
        if (!words.next(captions[0]) || !words.next(captions[1]) || !words.next(captions[2])) {
            engine2d::ccLog(LogLevel::Warning, kObjectLogTag,
                            "'%s': the captions of '%.*s' are cut short; left out", kLcFile,
                            static_cast<int>(key.size()), key.data());
            break;
        }
        const std::string name(key);
        engine2d::ccLog(LogLevel::Debug, kObjectLogTag, "load %s", name.c_str());
        captions_.emplace(name, LcEntry(std::string(captions[0]), std::string(captions[1]),
                                        std::string(captions[2])));
    }
}

const ObjectInfo* ObjectLibrary::getObjectInfo(int position) const {
    if (position < 0 || position >= objectCount()) return nullptr;
    return objects_[static_cast<std::size_t>(position)].get();
}

const ObjectInfo* ObjectLibrary::getObjectInfoChecked(int number) const {
    // Takes a number counted from 1, so number n returns the record at position n - 1.
    if (number < 1 || number >= objectCount()) return nullptr;
    return getObjectInfo(number - 1);
}

const LcEntry& ObjectLibrary::findLcEntry(const std::string& key) const {
    const auto found = captions_.find(key);
    return found != captions_.end() ? found->second : LcEntry::empty();
}

int ObjectLibrary::currentThemePack() const {
    // currentTheme counts from 1 into the theme list. Any other value gives -1, which
    // pickObjectOfPack turns into null.
    if (currentTheme < 1 || currentTheme > static_cast<int>(themePacks_.size())) return -1;
    return themePacks_[static_cast<std::size_t>(currentTheme - 1)];
}

bool ObjectLibrary::isObjectAllowed(const ObjectInfo& record) const {
    switch (record.kind) {
    case ObjectInfo::kCoin:
    case ObjectInfo::kObstacle:
    case ObjectInfo::kBomb:
    case ObjectInfo::kBox:
    case ObjectInfo::kBean:
        return true;
    default:
        break;
    }
    // Kind kTimeBonus is missing from the list above, so it is judged by its pack like an ordinary
    // object. A pack in both lists passes through the active list; a theme-only pack passes only
    // while it is the current theme.
    if (containsValue(activePacks_, record.packIndex)) return true;
    if (containsValue(themePacks_, record.packIndex)) return record.packIndex == currentThemePack();
    return false;
}

bool ObjectLibrary::isThemePack(int packIndex) const {
    return containsValue(themePacks_, packIndex);
}

const std::vector<const ObjectInfo*>& ObjectLibrary::keptApartFrom(const ObjectInfo& record) const {
    static const std::vector<const ObjectInfo*> none;
    const auto found = apart_.find(&record);
    return found != apart_.end() ? found->second : none;
}

const ObjectInfo* ObjectLibrary::pickObjectOfPack(int packIndex) const {
    if (!isCountedPack(packIndex)) return nullptr;
    const auto& pack = packObjects_[static_cast<std::size_t>(packIndex - 1)];
    if (pack.empty()) return nullptr;
    return pack[static_cast<std::size_t>(randomInt(0, static_cast<int>(pack.size()) - 1))];
}

const ObjectInfo* ObjectLibrary::pickObjectOfCurrentPack() const {
    return pickObjectOfPack(currentThemePack());
}

const ObjectInfo* ObjectLibrary::pickObjectAtRandom(bool preferTheme, bool activeOnly, int worldMode) const {
    // The roll picks a source. Below the threshold it draws from an active pack, up to 89 from the
    // current theme pack, and above that a special chosen by a second roll. activeOnly raises the
    // threshold to 100, preferTheme lowers it to 50, and otherwise it is 70.
    const int r = randomInt(0, 100);
    const int threshold = activeOnly ? 100 : preferTheme ? 50 : 70;
    if (r < threshold) {
        if (activePacks_.empty()) return nullptr;
        const std::size_t i = static_cast<std::size_t>(std::rand()) % activePacks_.size();
        return pickObjectOfPack(activePacks_[i]);
    }
    if (r <= 89) return pickObjectOfCurrentPack();

    const int s = randomInt(0, 100);
    int special = ObjectInfo::kObstacle;
    if (s == 0) {
        special = ObjectInfo::kCoin;
    } else if (s <= 31) {
        special = ObjectInfo::kObstacle;
    } else if (s <= 64) {
        special = ObjectInfo::kBomb;
    } else if (s <= 97) {
        special = ObjectInfo::kBox;
    } else if (s == 98) {
        const bool versus = worldMode == kVersusMode;
        // A negative world mode gives an obstacle, versus mode a lucky bean, and any other mode a
        // time bonus.
        special = worldMode < 0 ? ObjectInfo::kObstacle : versus ? ObjectInfo::kBean : ObjectInfo::kTimeBonus;
    } else {
        const bool gambling = OutsideServices::shared().getOnlineConfigInt("Gambling", 0) == 1;
        special = gambling ? ObjectInfo::kBean : ObjectInfo::kObstacle;
    }
    return getObjectInfo(special - ObjectInfo::kCoin);
}

const ObjectInfo* ObjectLibrary::pickObjectBySize(int widthCells, int heightCells) const {
    // The size class passed is the longer side, which matches the key indexObjectSizes stores for
    // a record fitted to that box.
    const int key = sizeKey(widthCells, heightCells, std::max(widthCells, heightCells));
    const auto range = sizeIndex_.equal_range(key);
    const auto count = std::distance(range.first, range.second);
    if (count == 0) return nullptr;
    if (count == 1) return range.first->second;

    // The walk may run past the key into the following ones, round to the first entry.
    const auto following = [this](auto entry) {
        return ++entry == sizeIndex_.end() ? sizeIndex_.begin() : entry;
    };
    // Starts at a random entry inside the key's range and examines count + 1 entries, wrapping
    // from the end of the whole index to its start. When none is allowed, it returns the entry the
    // walk stopped on.
    auto entry = std::next(range.first, std::rand() % count);
    for (long examined = 0; examined <= count; ++examined) {
        if (isObjectAllowed(*entry->second)) return entry->second;
        entry = following(entry);
    }
    return entry->second;
}

const ObjectInfo* ObjectLibrary::pickObjectByTagKey(const std::string& key) const {
    const auto range = tagIndex_.equal_range(key);
    const auto count = static_cast<int>(std::distance(range.first, range.second));
    if (count == 0) return nullptr;
    return std::next(range.first, randomInt(0, count - 1))->second;
}

const ObjectInfo* ObjectLibrary::pickObjectWithTag(const std::string& tag) const {
    const int themePack = currentThemePack();
    // The theme hit uses the current theme pack's key, and the active hit uses one active pack
    // drawn at random; either may be null.
    const ObjectInfo* themeHit =
        themePack >= 0 ? pickObjectByTagKey(formatString("%s_%d", tag, themePack)) : nullptr;
    const ObjectInfo* activeHit = nullptr;
    if (!activePacks_.empty()) {
        const int i = randomInt(0, static_cast<int>(activePacks_.size()) - 1);
        activeHit = pickObjectByTagKey(formatString("%s_%d", tag, activePacks_[static_cast<std::size_t>(i)]));
    }
    if (themeHit == nullptr && activeHit == nullptr) {
        // Drawing active packs until one carries the tag comes to one of the carrying packs at
        // even odds; draw among those directly, and end when there are none.
        std::vector<std::string> carrying;
        for (const int pack : activePacks_) {
            std::string key = formatString("%s_%d", tag, pack);
            if (tagIndex_.count(key) > 0) carrying.push_back(std::move(key));
        }
        if (carrying.empty()) return nullptr;
        activeHit = pickObjectByTagKey(
            carrying[static_cast<std::size_t>(randomInt(0, static_cast<int>(carrying.size()) - 1))]);
    }
    // Half the time the theme hit is preferred, otherwise the active hit, and each falls back to
    // the other.
    if (percentChance(50)) return themeHit != nullptr ? themeHit : activeHit;
    return activeHit != nullptr ? activeHit : themeHit;
}

const ObjectInfo* ObjectLibrary::pickRandomSpecial() const {
    // A first roll up to 29 returns position 0, the coin record. Otherwise a second roll splits
    // among coin, obstacle, bomb and box.
    if (randomInt(0, 100) <= 29) return getObjectInfo(0);
    const int s = randomInt(0, 100);
    const int special = s < 2    ? ObjectInfo::kCoin
                        : s <= 29 ? ObjectInfo::kObstacle
                        : s <= 62 ? ObjectInfo::kBomb
                                  : ObjectInfo::kBox;
    return getObjectInfo(special - ObjectInfo::kCoin);
}

void ObjectLibrary::setActivePacks(std::vector<int> packs) { activePacks_ = std::move(packs); }

void ObjectLibrary::chooseActivePacks(int count) {
    activePacks_.clear();
    std::vector<int> pool = allPacks_;
    // A count at or above the pool size takes every pack in file order. A count of 0 or less
    // leaves the list empty.
    if (count >= static_cast<int>(pool.size())) {
        activePacks_ = pool;
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The index is reduced modulo the remaining pool, and each drawn pack is removed so that
        // no pack repeats.
        const std::size_t at = static_cast<std::size_t>(randomInt(0, count)) % pool.size();
        activePacks_.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

int ObjectLibrary::sizeKey(int width, int height, int sizeClass) {
    const int limit = gLayoutMetrics.maxObjectCells;
    // Sides beyond maxObjectCells are scaled so the longer one equals the limit, keeping the
    // ratio, before truncation.
    double longer = std::max(width, height);
    double shorter = std::min(width, height);
    if (longer > limit) {
        shorter = shorter * limit / longer;
        longer = limit;
    }
    const int reducedLonger = engine2d::ccTruncateToInt(longer);
    const int reducedShorter = engine2d::ccTruncateToInt(shorter);
    int divisor = greatestCommonDivisor(reducedLonger, reducedShorter);
    if (divisor <= 0) divisor = 1;
    const int shortSide = reducedShorter / divisor == 0 ? 1 : reducedShorter / divisor;
    // The key is class * 100 + reduced long side + 10 * reduced short side, with a short side of 0
    // counted as 1. Example: 3 by 2 cells at class 3 with divisor 1 gives 300 + 3 + 20 = 323.
    const long long key = static_cast<long long>(sizeClass) * 100 + reducedLonger / divisor +
                          10LL * shortSide;
    return engine2d::ccTruncateToInt(static_cast<double>(key));
}

void ObjectLibrary::indexObjectSizes(const ObjectInfo& record) {
    // computeNaturalSize sets smallestSizeClass equal to largestSizeClass, so each record gets one
    // entry. The multimap keeps every record that shares a key.
    for (int sizeClass = record.largestSizeClass; sizeClass >= record.smallestSizeClass;
         --sizeClass) {
        int width = 0;
        int height = 0;
        record.fitToCells(sizeClass, width, height);
        sizeIndex_.emplace(sizeKey(width, height, sizeClass), &record);
    }
}

bool containsValue(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace Brivel
