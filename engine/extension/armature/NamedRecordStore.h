#pragma once

#include <string_view>

namespace engine2d {
class CCDictionary;
class CCObject;
}  // namespace engine2d

namespace engine2d::extension {

// Stores a record in a dictionary of records under its name, replacing an earlier record of
// that name. Names come from files, and the engine dictionary takes no empty key: a record
// without a name is not stored, with one log line naming its kind ("bone", "movement"...).
bool storeNamedRecord(CCDictionary& records, CCObject* record, std::string_view name, const char* kind);

}  // namespace engine2d::extension
