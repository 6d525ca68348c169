#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/platform/sdl/CCFileUtils.h"

#include <string>

namespace brivelfuzz {

// The bytes as a dictionary file in the archive and in the data directory, and as an array
// file on disk.
int fuzzDictionaryFile(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    FuzzSession::writeArchive("file.plist", data, size);
    const std::string onDisk = FuzzSession::writeDataFile("file.plist", data, size);
    engine2d::CCFileUtils* files = engine2d::CCFileUtils::sharedFileUtils();
    for (const std::string& path : {std::string("file.plist"), onDisk}) {
        if (engine2d::CCDictionary* dictionary = files->createCCDictionaryWithContentsOfFile(path)) {
            dictionary->release();
        }
    }
    files->createCCArrayWithContentsOfFile(onDisk)->release();
    return 0;
}

}  // namespace brivelfuzz
