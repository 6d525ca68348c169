/*
 * Stores a record under its name; an unnamed record is refused with a warning.
 */
#include "engine/extension/armature/NamedRecordStore.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"

#include <cassert>
#include <cstring>

namespace engine2d::extension {

bool storeNamedRecord(CCDictionary& records, CCObject* record, std::string_view name, const char* kind) {
    assert(record && "storeNamedRecord: the record must not be null");
    if (name.empty()) {
        // The article follows the kind's first letter, giving "an animation record" but "a bone
        // record".
        const char* article = std::strchr("aeiou", kind[0]) != nullptr ? "an" : "a";
        ccLog(LogLevel::Warning, "armature", "%s %s record without a name is not stored", article, kind);
        return false;
    }
    // The record is stored only when the name is non-empty.
    records.setObject(record, name);
    return true;
}

}  // namespace engine2d::extension
