#pragma once

#include "engine/base/CCDictionary.h"

#include <string>
#include <string_view>

namespace engine2d::extension {

class CCBoneData;

// From this data version on, key frames are relative to their bone record's rest pose: the
// two add up (scales too, less one).
inline constexpr float kRelativePoseVersion = 0.3f;

// An armature's skeleton: its bones by name.
class CCArmatureData : public CCObject {
public:
    CCArmatureData() = default;
    ~CCArmatureData() override;

    virtual bool init() { return true; }
    // Stored under the bone's name, replacing a bone of that name; a bone without a name is
    // not stored.
    void addBoneData(CCBoneData* boneData);
    CCBoneData* getBoneData(std::string_view boneName) const;  // null when absent

    std::string name;
    CCDictionary boneDataDic;  // CCBoneData by name, in the order they were stored
    float dataVersion = 0.1f;
};

}  // namespace engine2d::extension
