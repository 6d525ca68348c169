#pragma once

#include "game/foundation/ImageEntry.h"

#include <map>
#include <string>

namespace Brivel {

// Where each object picture lies on its sprite sheet: image sets by name, each a map of
// pictures by name. Filled at start-up from "image.xml" (ImagesetLoader) and completed with
// one derived set per object pack (registerPackImageSets). Main thread only.
class FrameTable {
public:
    using ImageMap = std::map<std::string, ImageEntry>;

    // Empty; becomes the shared table.
    FrameTable();
    // Stops being the shared table when it is the one.
    ~FrameTable();
    FrameTable(const FrameTable&) = delete;
    FrameTable& operator=(const FrameTable&) = delete;

    static FrameTable* sharedFrameTable();  // the table made last, or null
    static void purgeSharedFrameTable();    // deletes the shared table

    const ImageMap* findImageSet(const std::string& setName) const;
    const ImageEntry* findImage(const std::string& setName, const std::string& imageName) const;
    // Stores the set, replacing one of the same name.
    void setImageSet(const std::string& setName, ImageMap images);

    const std::map<std::string, ImageMap>& imageSets() const { return sets_; }

private:
    std::map<std::string, ImageMap> sets_;
};

// Makes, for every object pack n from 1 to 16, the set "P<n>_1": a copy of the set "P<n>"
// (empty when there is none) whose pictures all use the sheet "tex/s_1.png" (pack 1) or
// "tex/<n-1>_1.png", from which objects take their natural sizes. Needs the shared table.
void registerPackImageSets();

}  // namespace Brivel
