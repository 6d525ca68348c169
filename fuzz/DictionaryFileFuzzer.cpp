/*
 * Reads the input as a property-list dictionary twice: by relative name from the archive, and by
 * absolute path from the data directory. It then reads the same file as an array. A dictionary
 * read from disk is written to a copy and read back, and sameObjects must find the two equal.
 */
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "engine/platform/sdl/CCFileUtils.h"

#include <string>

namespace brivelfuzz {
namespace {

using engine2d::CCArray;
using engine2d::CCDictionary;
using engine2d::CCObject;
using engine2d::CCString;

// Deep equality over strings, arrays and dictionaries. Strings compare byte for byte over their
// lengths, so embedded NUL bytes count. Arrays compare by count and then element by element in
// order. Any other left-hand object is treated as a dictionary and is unequal unless both sides
// are dictionaries of equal count.
bool sameObjects(CCObject* a, CCObject* b) {
    if (auto* text = dynamic_cast<CCString*>(a)) {
        auto* other = dynamic_cast<CCString*>(b);
        return other != nullptr && std::string(text->getCString(), text->length()) ==
                                       std::string(other->getCString(), other->length());
    }
    if (auto* array = dynamic_cast<CCArray*>(a)) {
        auto* other = dynamic_cast<CCArray*>(b);
        if (other == nullptr || other->count() != array->count()) return false;
        for (unsigned int i = 0; i < array->count(); ++i) {
            if (!sameObjects(array->objectAtIndex(i), other->objectAtIndex(i))) return false;
        }
        return true;
    }
    auto* dictionary = dynamic_cast<CCDictionary*>(a);
    auto* other = dynamic_cast<CCDictionary*>(b);
    if (dictionary == nullptr || other == nullptr || dictionary->count() != other->count()) {
        return false;
    }
    // With the counts equal, finding every left key on the right with an equal value makes the two
    // key sets the same.
    for (engine2d::CCDictElement* element : *dictionary) {
        if (!sameObjects(element->getObject(), other->objectForKey(element->getStrKey()))) return false;
    }
    return true;
}

}  // namespace

// The bytes as a dictionary file in the archive and in the data directory, and as an array
// file on disk. What was read from the data directory and saved again reads back equal.
int fuzzDictionaryFile(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    FuzzSession::writeArchive("file.plist", data, size);
    const std::string onDisk = FuzzSession::writeDataFile("file.plist", data, size);
    engine2d::CCFileUtils* files = engine2d::CCFileUtils::sharedFileUtils();
    if (CCDictionary* dictionary = files->createCCDictionaryWithContentsOfFile("file.plist")) {
        dictionary->release();
    }
    if (CCDictionary* dictionary = files->createCCDictionaryWithContentsOfFile(onDisk)) {
        const std::string copy = FuzzSession::dataDirectory() + "/copy.plist";
        // Only a copy that was written is read back; a failed write skips the check.
        if (files->writeToFile(dictionary, copy)) {
            CCDictionary* back = files->createCCDictionaryWithContentsOfFile(copy);
            if (back == nullptr || !sameObjects(dictionary, back)) __builtin_trap();
            back->release();
        }
        dictionary->release();
    }
    files->createCCArrayWithContentsOfFile(onDisk)->release();
    return 0;
}

}  // namespace brivelfuzz
