#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine2d {
class CCDictionary;
}

namespace engine2d::extension {

// The name of each bone's parent, by armature and bone: a plain copy of stored armature
// records, so a reader on the loader thread never touches records the main thread may change.
class BoneParentNames {
public:
    BoneParentNames() = default;
    // Copies CCArmatureData records by name; null gives no armatures.
    explicit BoneParentNames(const CCDictionary* armatures);

    // Empty for a root bone and for a bone or armature not copied.
    std::string parentOf(std::string_view armature, std::string_view bone) const;

private:
    using Bones = std::map<std::string, std::string, std::less<>>;  // bone -> parent
    std::map<std::string, Bones, std::less<>> m_armatures;
};

}  // namespace engine2d::extension
