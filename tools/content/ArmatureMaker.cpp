/*
 * Holds the catalogue read from the description file and links it to the rest of the pack. load
 * reads the catalogue and cross-checks it against the inventory. skinsOn and exportFile serve
 * sheet building and export writing from that catalogue. keepSkin gathers painted skin pictures,
 * which writePreviews later draws from. The pictures live in a map behind a mutex, so keepSkin may
 * run on several threads.
 */
#include "tools/content/ArmatureMaker.h"

#include "engine/base/CCLog.h"
#include "tools/content/ArmatureExport.h"
#include "tools/content/ArmaturePreview.h"
#include "tools/content/ImageFile.h"

#include <filesystem>
#include <fstream>
#include <set>

using engine2d::ccLog;
using engine2d::LogLevel;
namespace fs = std::filesystem;

namespace Brivel::content {

bool ArmatureMaker::load(const std::string& descriptionPath, const InventoryFile& inventory) {
    // A catalogue that fails to read ends the check at once; the catalogue has already logged the
    // line.
    if (!catalogue_.load(descriptionPath)) return false;
    std::set<std::string> listed;
    // Every mismatch is logged before returning, so one run reports all missing descriptions and
    // all unlisted armatures, not only the first.
    bool complete = true;
    for (const InventoryEntry& entry : inventory.entries()) {
        if (entry.kind != EntryKind::Armature) continue;
        listed.insert(entry.path);
        if (catalogue_.find(entry.path) == nullptr) {
            ccLog(LogLevel::Error, "content", "inventory line %d: no description of the armature '%s'", entry.line,
                  entry.path.c_str());
            complete = false;
        }
    }
    for (const ArmatureDescription& description : catalogue_.descriptions()) {
        // Matching is on the exact path text, so the inventory path and the description's file
        // must be spelled alike.
        if (listed.count(description.file) == 0) {
            ccLog(LogLevel::Error, "content", "armature '%s' is described but not in the inventory",
                  description.file.c_str());
            complete = false;
        }
    }
    return complete;
}

std::vector<const InventoryEntry*> ArmatureMaker::skinsOn(const std::string& sheet) const {
    // The pointers point into the catalogue's skin list and stay valid only while that list is
    // unchanged.
    std::vector<const InventoryEntry*> skins;
    for (const ArmatureSkin& skin : catalogue_.skins()) {
        if (skin.sheet == sheet) skins.push_back(&skin.picture);
    }
    return skins;
}

std::vector<std::uint8_t> ArmatureMaker::exportFile(const std::string& file) const {
    const ArmatureDescription* description = catalogue_.find(file);
    if (description == nullptr) return {};
    const std::string text = armatureExportJson(*description, catalogue_);
    return {text.begin(), text.end()};
}

void ArmatureMaker::keepSkin(const std::string& frameName, std::unique_ptr<Canvas> picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second picture for the same frame name replaces the first one and frees it.
    skinPictures_[frameName] = std::move(picture);
}

bool ArmatureMaker::writePreviews(const std::string& directory) const {
    std::error_code error;
    // A failure to create the directory is not reported here; it shows up as a failed write below.
    fs::create_directories(directory, error);
    std::map<std::string, const Canvas*> pictures;
    {
        // The pointers are copied under the lock so the drawing below runs without holding it;
        // skinPictures_ still owns the canvases.
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [name, picture] : skinPictures_) pictures[name] = picture.get();
    }
    for (const ArmatureDescription& description : catalogue_.descriptions()) {
        const auto preview = armaturePreview(description, catalogue_, pictures);
        const std::vector<std::uint8_t> bytes = encodePng(*preview);
        // animation/AiJi.ExportJson is written as AiJi.png in the directory.
        const fs::path path = fs::path(directory) / (fs::path(description.file).stem().string() + ".png");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The first failed write ends the loop; previews written before it stay on disk.
        if (!out) {
            ccLog(LogLevel::Error, "content", "cannot write '%s'", path.string().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace Brivel::content
