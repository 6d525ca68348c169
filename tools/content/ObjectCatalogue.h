#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Brivel::content {

// One findable object: its pack, its image name, the emoji it is drawn from and the length of
// its longer side on the sheet.
struct CatalogueObject {
    int pack = 0;           // pack number n of "P<n>"
    std::string image;      // the name after "P<n>_"
    char32_t emoji = 0;
    int size = 0;           // pixels
};

// The object catalogue: the art list ("P<n>_<image> <emoji> <size>" lines) checked against
// the game's object table and pack lists.
class ObjectCatalogue {
public:
    // Reads the art list, the object table (info.txt) and the pack lists (special.txt). False,
    // with a log line, when an object of the table has no art or a file cannot be read.
    bool load(const std::string& artPath, const std::string& infoPath, const std::string& specialPath);

    const std::vector<CatalogueObject>& objects() const { return objects_; }
    std::vector<const CatalogueObject*> objectsOf(int pack) const;
    std::set<int> packs() const;
    // True for a pack named on the theme line of the pack lists (by pack index n - 1).
    bool isThemePack(int pack) const { return themePacks_.count(pack - 1) != 0; }

private:
    std::vector<CatalogueObject> objects_;
    std::set<int> themePacks_;  // pack indexes
};

}  // namespace Brivel::content
