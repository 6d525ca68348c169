/*
 * Stores the missions' section as 32-bit integers: the id count, each id, then savedValue. read
 * takes them in write's order.
 */
#include "game/foundation/SavedMissions.h"

namespace Brivel {

void SavedMissions::write(Protocol::ByteBuffer& buffer) const {
    buffer.appendInt32(static_cast<std::int32_t>(ids.size()));
    for (const int id : ids) buffer.appendInt32(id);
    buffer.appendInt32(savedValue);
}

SavedMissions SavedMissions::read(Protocol::ByteReader& reader) {
    SavedMissions saved;
    // A count of 0 or below reads no ids.
    const int count = reader.readInt32();
    for (int i = 0; i < count; ++i) saved.ids.push_back(reader.readInt32());
    saved.savedValue = reader.readInt32();
    return saved;
}

}  // namespace Brivel
