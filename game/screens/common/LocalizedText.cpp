/*
 * Forwards the key to the shared locale table and returns its text.
 */
#include "game/screens/common/LocalizedText.h"

#include "game/foundation/LocaleTable.h"

namespace Brivel {

std::string localizedText(const char* key) { return LocaleTable::sharedLocaleTable()->localize(key); }

}  // namespace Brivel
