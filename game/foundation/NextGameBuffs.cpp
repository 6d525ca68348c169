/*
 * Keeps one lazily made set of next-round buff counters, seeded from the profile's string map on
 * first use. After every change, keepInProfile writes the whole set back into that map. The
 * counters count only in single-player mode. format and parse turn them into and out of the comma
 * list stored under the profile key.
 */
#include "game/foundation/NextGameBuffs.h"

#include "game/foundation/PlayerRecord.h"
#include "game/foundation/ProfileNotes.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <system_error>

namespace Brivel {
namespace {

// The one shared instance; purgeSharedBuffs destroys it, and the next sharedBuffs call rebuilds it
// from the profile.
std::unique_ptr<NextGameBuffs> gBuffs;

bool inRange(int index) { return index >= 0 && index < NextGameBuffs::kCounterCount; }

}  // namespace

NextGameBuffs* NextGameBuffs::sharedBuffs() {
    if (gBuffs) return gBuffs.get();
    gBuffs = std::make_unique<NextGameBuffs>();
    if (const PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) {
        const auto entry = record->stringMap.find(profilenotes::kNextRoundBuffs);
        if (entry != record->stringMap.end()) {
            // The profile's loader bounded the entry: one that reads as no list is none.
            if (const std::optional<Counters> saved = parse(entry->second)) gBuffs->counters_ = *saved;
        }
    }
    return gBuffs.get();
}

void NextGameBuffs::purgeSharedBuffs() { gBuffs.reset(); }

void NextGameBuffs::addBuff(int index) {
    if (!inRange(index)) return;
    int& count = counters_[static_cast<std::size_t>(index)];
    // No counter ever exceeds kMostCount, so adding 10 cannot overflow an int. Example: index 3 at
    // 4 becomes 9 and index 2 is zeroed; index 2 at 4 becomes 14 and index 3 is zeroed.
    if (index <= 6) {
        // Pairs 0-1, 2-3 and 4-5 exclude each other; 6 clears 7.
        const bool odd = index % 2 == 1;
        count = std::min(count + (odd ? 5 : 10), kMostCount);
        counters_[static_cast<std::size_t>(odd ? index - 1 : index + 1)] = 0;
    } else {
        count = std::min(count + (index == 7 ? 5 : 10), kMostCount);
    }
    keepInProfile();
}

bool NextGameBuffs::isActive(int index) const {
    return mode_ == kModeSingle && counter(index) > 0;
}

void NextGameBuffs::consumeAfterRound() {
    if (mode_ != kModeSingle) return;
    for (int& count : counters_) {
        // A counter at 1 is not lowered, so isActive keeps reporting it after this call.
        if (count >= 2) --count;
    }
    keepInProfile();
}

int NextGameBuffs::counter(int index) const {
    return inRange(index) ? counters_[static_cast<std::size_t>(index)] : 0;
}

std::string NextGameBuffs::format(const Counters& counters) {
    std::string entry;
    for (const int count : counters) entry.append(entry.empty() ? "" : ",").append(std::to_string(count));
    return entry;
}

std::optional<NextGameBuffs::Counters> NextGameBuffs::parse(const std::string& entry) {
    Counters counters{};
    const char* at = entry.data();
    const char* const end = entry.data() + entry.size();
    // Needs exactly kCounterCount numbers joined by single commas, with nothing after the last
    // one. from_chars accepts no blank or plus sign, so " 1" or "+1" fails the whole entry.
    for (std::size_t i = 0; i < counters.size(); ++i) {
        if (i > 0 && (at == end || *at++ != ',')) return std::nullopt;
        const auto [next, error] = std::from_chars(at, end, counters[i]);
        if (error != std::errc() || counters[i] < 0 || counters[i] > kMostCount) return std::nullopt;
        at = next;
    }
    if (at != end) return std::nullopt;
    return counters;
}

void NextGameBuffs::keepInProfile() const {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return;
    // Erasing the entry when every counter is 0 leaves buff-free profiles without it, and
    // sharedBuffs then reads that as all zeros.
    const bool none = std::all_of(counters_.begin(), counters_.end(), [](int count) { return count == 0; });
    if (none) {
        record->stringMap.erase(profilenotes::kNextRoundBuffs);
    } else {
        record->stringMap[profilenotes::kNextRoundBuffs] = format(counters_);
    }
}

}  // namespace Brivel
