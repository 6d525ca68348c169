#include "engine/extension/armature/ArmatureReadState.h"

#include "engine/base/CCDictionary.h"
#include "engine/extension/armature/CCArmatureData.h"

namespace engine2d::extension {

CCArmatureData* ArmatureReadState::findArmature(std::string_view name) const {
    if (CCArmatureData* staged = batch.findArmatureData(name)) return staged;
    if (!knownArmatures || name.empty()) return nullptr;
    return static_cast<CCArmatureData*>(knownArmatures->objectForKey(name));
}

}  // namespace engine2d::extension
