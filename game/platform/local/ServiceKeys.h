#pragma once

#include <string>

// The keys and identifiers the outside services are opened with. Each is a secret setting whose
// default is the game's own key: never logged, printed or written to a file.

namespace Brivel::local {

std::string analyticsAppKey();   // 24 lower-case hexadecimal digits
std::string shareAppKey();       // 24 lower-case hexadecimal digits
std::string weChatAppId();       // "wx" and 16 hexadecimal digits
std::string adPublisherId();     // 18 letters and digits
std::string adPlacementId();     // 24 characters
std::string adAggregatorKey();   // 32 characters: a three-letter prefix and 29 letters and digits
std::string offerWallAppKey();   // 16 upper-case hexadecimal digits

}  // namespace Brivel::local
