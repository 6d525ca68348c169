#pragma once

#include "tools/content/ArmatureCatalogue.h"
#include "tools/content/Canvas.h"

#include <map>
#include <memory>
#include <string>

namespace Brivel::content {

// A picture of an armature for people to look at: one row per movement, each shown at its
// start, middle and end, posed from the description the way the engine tweens it.
std::unique_ptr<Canvas> armaturePreview(const ArmatureDescription& description, const ArmatureCatalogue& catalogue,
                                        const std::map<std::string, const Canvas*>& skinPictures);

}  // namespace Brivel::content
