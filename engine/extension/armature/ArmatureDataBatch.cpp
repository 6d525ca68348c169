#include "engine/extension/armature/ArmatureDataBatch.h"

#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCTextureData.h"

#include <cassert>

namespace engine2d::extension {

namespace {

template <class Record>
void stage(std::vector<std::pair<std::string, Record*>>& entries, std::string name, Record* record) {
    assert(record && "ArmatureDataBatch: the record must not be null");
    record->retain();
    entries.emplace_back(std::move(name), record);
}

template <class Record>
void releaseEntries(std::vector<std::pair<std::string, Record*>>& entries) {
    for (auto& entry : entries) entry.second->release();
    entries.clear();
}

}  // namespace

ArmatureDataBatch& ArmatureDataBatch::operator=(ArmatureDataBatch&& other) noexcept {
    if (this != &other) {
        releaseAll();
        m_armatures.swap(other.m_armatures);
        m_animations.swap(other.m_animations);
        m_textures.swap(other.m_textures);
    }
    return *this;
}

ArmatureDataBatch::~ArmatureDataBatch() { releaseAll(); }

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
    for (auto entry = m_armatures.rbegin(); entry != m_armatures.rend(); ++entry) {
        if (entry->first == name) return entry->second;
    }
    return nullptr;
}

void ArmatureDataBatch::releaseAll() {
    releaseEntries(m_armatures);
    releaseEntries(m_animations);
    releaseEntries(m_textures);
}

}  // namespace engine2d::extension
