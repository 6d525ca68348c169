#include "game/foundation/NextGameBuffs.h"

#include <memory>

namespace Brivel {
namespace {

std::unique_ptr<NextGameBuffs> gBuffs;

bool inRange(int index) { return index >= 0 && index < NextGameBuffs::kCounterCount; }

}  // namespace

NextGameBuffs* NextGameBuffs::sharedBuffs() {
    if (!gBuffs) gBuffs = std::make_unique<NextGameBuffs>();
    return gBuffs.get();
}

void NextGameBuffs::purgeSharedBuffs() { gBuffs.reset(); }

void NextGameBuffs::addBuff(int index) {
    if (!inRange(index)) return;
    if (index <= 6) {
        // Pairs 0-1, 2-3 and 4-5 exclude each other; 6 clears 7.
        const bool odd = index % 2 == 1;
        counters_[static_cast<std::size_t>(index)] += odd ? 5 : 10;
        counters_[static_cast<std::size_t>(odd ? index - 1 : index + 1)] = 0;
    } else {
        counters_[static_cast<std::size_t>(index)] += index == 7 ? 5 : 10;
    }
}

bool NextGameBuffs::isActive(int index) const {
    return mode_ == kModeSingle && counter(index) > 0;
}

void NextGameBuffs::consumeAfterRound() {
    if (mode_ != kModeSingle) return;
    for (int& count : counters_) {
        if (count >= 2) --count;
    }
}

int NextGameBuffs::counter(int index) const {
    return inRange(index) ? counters_[static_cast<std::size_t>(index)] : 0;
}

}  // namespace Brivel
