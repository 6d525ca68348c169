#pragma once

#include "tools/content/ArmatureCatalogue.h"
#include "tools/content/Canvas.h"
#include "tools/content/InventoryFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Brivel::content {

// The pack's armatures: reads their descriptions, gives the sheets their skins, writes the
// export files and the preview pictures.
class ArmatureMaker {
public:
    // Reads the descriptions and checks them against the inventory's armature lines: each line
    // described, each description listed. False with a log line otherwise.
    bool load(const std::string& descriptionPath, const InventoryFile& inventory);

    const ArmatureCatalogue& catalogue() const { return catalogue_; }
    // The skins drawn on a sheet ("animation/Ani32_1").
    std::vector<const InventoryEntry*> skinsOn(const std::string& sheet) const;
    // The export file of an inventory line; empty when nothing describes it.
    std::vector<std::uint8_t> exportFile(const std::string& file) const;

    // Keeps a painted skin for the previews; safe from any thread.
    void keepSkin(const std::string& frameName, std::unique_ptr<Canvas> picture);
    // One PNG per export file, named after it; false with a log line when one cannot be written.
    bool writePreviews(const std::string& directory) const;

private:
    ArmatureCatalogue catalogue_;
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Canvas>> skinPictures_;
};

}  // namespace Brivel::content
