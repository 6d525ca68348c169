#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/platform/sdl/UserDefaults.h"

#include <string>

namespace brivelfuzz {

// Writes the input as the user defaults file, opens it by path, and reads four keys, the empty key
// among them.
int fuzzUserDefaults(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    const std::string path =
        FuzzSession::writeDataFile(engine2d::platform::UserDefaults::kFileName, data, size);
    engine2d::platform::UserDefaults defaults(path);
    // Each key is read as both a string and an integer, so a value is also asked for as the other
    // type.
    for (const char* key : {"name", "coins", "", "AppleLanguages"}) {
        defaults.stringForKey(key);
        defaults.integerForKey(key);
    }
    return 0;
}

}  // namespace brivelfuzz
