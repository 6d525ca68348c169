#pragma once

#include "engine/base/CCRetained.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine2d::extension {

class CCAnimationData;
class CCArmatureData;
class CCTextureData;

// Armature records read off the main thread, waiting to be handed to the data manager. A
// loader thread fills a batch of its own (nothing else touches the records it builds there),
// passes the batch to the main thread through its own locked queue, and the main thread hands
// it over with CCArmatureDataManager::addDataBatch. A batch is used by one thread at a time.
class ArmatureDataBatch {
public:
    ArmatureDataBatch();
    ArmatureDataBatch(ArmatureDataBatch&& other) noexcept;
    ArmatureDataBatch& operator=(ArmatureDataBatch&& other) noexcept;
    ArmatureDataBatch(const ArmatureDataBatch&) = delete;
    ArmatureDataBatch& operator=(const ArmatureDataBatch&) = delete;
    ~ArmatureDataBatch();  // releases what was never handed over

    // Each retains the record. Records are handed over in the order they were added, so a later
    // record of a name replaces an earlier one, as when stored directly.
    void addArmatureData(std::string name, CCArmatureData* armatureData);
    void addAnimationData(std::string name, CCAnimationData* animationData);
    void addTextureData(std::string name, CCTextureData* textureData);

    // The armature staged last under the name, or null: a reader finds the skeleton of an
    // animation read from the same file before the batch is handed over.
    CCArmatureData* findArmatureData(std::string_view name) const;

    bool empty() const { return m_armatures.empty() && m_animations.empty() && m_textures.empty(); }

private:
    friend class CCArmatureDataManager;

    template <class Record>
    using Entries = std::vector<std::pair<std::string, CCRetained<Record>>>;

    Entries<CCArmatureData> m_armatures;
    Entries<CCAnimationData> m_animations;
    Entries<CCTextureData> m_textures;
};

}  // namespace engine2d::extension
