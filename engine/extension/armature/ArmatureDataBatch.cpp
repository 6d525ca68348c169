/*
 * Stages armature, animation and texture records under their names until the data manager takes
 * them over as a friend. Each kind sits in its own vector, in the order it was added, so the
 * hand-over can keep that order. The only lookup is the armature search that readers use before
 * hand-over.
 */
#include "engine/extension/armature/ArmatureDataBatch.h"

#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCTextureData.h"

#include <cassert>

namespace engine2d::extension {

namespace {

// Used by all three add methods. The assert guards only debug builds; in a release build a null
// record is staged all the same.
template <class Record>
void stage(std::vector<std::pair<std::string, CCRetained<Record>>>& entries, std::string name, Record* record) {
    assert(record && "ArmatureDataBatch: the record must not be null");
    // The raw pointer becomes a CCRetained entry, and that entry is the batch's hold on the
    // record.
    entries.emplace_back(std::move(name), record);
}

}  // namespace

// Out of line: the records' types are complete only here.
ArmatureDataBatch::ArmatureDataBatch() = default;
// The moves are defaulted here, next to the destructor, because moving or destroying the vectors
// needs the full record types.
ArmatureDataBatch::ArmatureDataBatch(ArmatureDataBatch&& other) noexcept = default;
ArmatureDataBatch& ArmatureDataBatch::operator=(ArmatureDataBatch&& other) noexcept = default;
ArmatureDataBatch::~ArmatureDataBatch() = default;

void ArmatureDataBatch::addArmatureData(std::string name, CCArmatureData* armatureData) {
    stage(m_armatures, std::move(name), armatureData);
}

void ArmatureDataBatch::addAnimationData(std::string name, CCAnimationData* animationData) {
    stage(m_animations, std::move(name), animationData);
}

void ArmatureDataBatch::addTextureData(std::string name, CCTextureData* textureData) {
    stage(m_textures, std::move(name), textureData);
}

CCArmatureData* ArmatureDataBatch::findArmatureData(std::string_view name) const {
    // The search runs from the back, so the latest record of a name wins. For example, adding
    // "hero" twice returns the second record, which also matches the record the hand-over leaves
    // stored.
    for (auto entry = m_armatures.rbegin(); entry != m_armatures.rend(); ++entry) {
        if (entry->first == name) return entry->second;
    }
    return nullptr;
}

}  // namespace engine2d::extension
