#include "engine/extension/armature/NamedRecordStore.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"

#include <cassert>

namespace engine2d::extension {

bool storeNamedRecord(CCDictionary& records, CCObject* record, std::string_view name, const char* kind) {
    assert(record && "storeNamedRecord: the record must not be null");
    if (name.empty()) {
        ccLog(LogLevel::Warning, "armature", "a %s record without a name is not stored", kind);
        return false;
    }
    records.setObject(record, name);
    return true;
}

}  // namespace engine2d::extension
