/*
 * Keeps one shared frame table through a file-local pointer that each construction takes over and
 * its own destruction releases, and derives the per-pack image sets from sets already in that
 * table.
 */
#include "game/foundation/FrameTable.h"

#include "engine/base/CCLog.h"
#include "game/foundation/StringFormat.h"

#include <utility>

namespace Brivel {
namespace {

FrameTable* gFrameTable = nullptr;

}  // namespace

FrameTable::FrameTable() { gFrameTable = this; }

FrameTable::~FrameTable() {
    // Deleting an older table leaves a newer shared one in place.
    if (gFrameTable == this) gFrameTable = nullptr;
}

FrameTable* FrameTable::sharedFrameTable() { return gFrameTable; }

// The destructor clears the pointer; with no table this deletes null and does nothing.
void FrameTable::purgeSharedFrameTable() { delete gFrameTable; }

const FrameTable::ImageMap* FrameTable::findImageSet(const std::string& setName) const {
    const auto found = sets_.find(setName);
    return found != sets_.end() ? &found->second : nullptr;
}

const ImageEntry* FrameTable::findImage(const std::string& setName,
                                        const std::string& imageName) const {
    const ImageMap* images = findImageSet(setName);
    if (images == nullptr) return nullptr;
    const auto found = images->find(imageName);
    return found != images->end() ? &found->second : nullptr;
}

void FrameTable::setImageSet(const std::string& setName, ImageMap images) {
    sets_[setName] = std::move(images);
}

void registerPackImageSets() {
    FrameTable* table = FrameTable::sharedFrameTable();
    if (table == nullptr) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "imageset",
                        "no frame table; the pack picture sets are not made");
        return;
    }
    for (int pack = 1; pack <= 16; ++pack) {
        const FrameTable::ImageMap* source = table->findImageSet(formatString("P%d", pack));
        // A copy, so the source set P<n> keeps its own sheet names.
        FrameTable::ImageMap images = source != nullptr ? *source : FrameTable::ImageMap();
        // Pack 1 takes tex/s_1.png, pack 3 takes tex/2_1.png.
        const std::string sheet = pack == 1 ? formatString("tex/s_%d.png", 1)
                                            : formatString("tex/%d_%d.png", pack - 1, 1);
        for (auto& entry : images) entry.second.textureFile = sheet;
        // Replaces any earlier P<n>_1, so a second call rebuilds the same sets.
        table->setImageSet(formatString("P%d_%d", pack, 1), std::move(images));
    }
}

}  // namespace Brivel
