#pragma once

#include <string>

namespace Brivel {

// The text of the key in the current language (the key itself when the table lacks it).
std::string localizedText(const char* key);

}  // namespace Brivel
