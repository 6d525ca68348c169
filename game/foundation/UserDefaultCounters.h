#pragma once

namespace Brivel {

// Integer counters in the user defaults (keys in UserDefaultKeys.h); each write is on disk
// before the call returns.

int incrementUserDefaultInt(const char* key);  // the new value; an absent key counts from 0
void resetUserDefaultInt(const char* key);

}  // namespace Brivel
