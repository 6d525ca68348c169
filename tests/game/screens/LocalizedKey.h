#pragma once

#include "game/foundation/LocaleTable.h"

#include <string>

namespace screenstest {

// The key's text in the current language, as the screens show it.
inline std::string localized(const char* key) { return Brivel::LocaleTable::sharedLocaleTable()->localize(key); }

}  // namespace screenstest
