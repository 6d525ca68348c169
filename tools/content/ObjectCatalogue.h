#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Brivel::content {

// One findable object: its pack, its image name, the emoji it is drawn from, the length of
// its longer side on the sheet and its tags in the object table (none for the built-ins).
struct CatalogueObject {
    int pack = 0;           // pack number n of "P<n>"
    std::string image;      // the name after "P<n>_"
    char32_t emoji = 0;
    int size = 0;           // pixels
    std::set<std::string> boardTags;  // what a board may ask for
    std::set<std::string> tapTags;    // further tags a tap answers

    std::string name() const { return "P" + std::to_string(pack) + "_" + image; }
    // A tap on this object answers every board tag of the other.
    bool answers(const CatalogueObject& other) const;
};

// The object catalogue: the art list ("P<n>_<image> <emoji> <size>" lines) checked against
// the game's object table and pack lists.
class ObjectCatalogue {
public:
    // Reads the art list, the object table (info.txt) and the pack lists (special.txt: general
    // packs, theme packs, then a line "P<n>_<image> P<n>_<image>" per pair a round keeps apart).
    // False, with a log line, when an object of the table has no art, a kept-apart line does not
    // name two objects of the table or a file cannot be read.
    bool load(const std::string& artPath, const std::string& infoPath, const std::string& specialPath);

    const std::vector<CatalogueObject>& objects() const { return objects_; }
    std::vector<const CatalogueObject*> objectsOf(int pack) const;
    std::set<int> packs() const;
    // True for a pack named on the theme line of the pack lists (by pack index n - 1).
    bool isThemePack(int pack) const { return themePacks_.count(pack - 1) != 0; }
    // Whether a round can lay both objects out: the built-ins lie in every round, a round takes
    // its objects from the general packs and its theme's pack, and never two kept apart.
    bool canShareRound(const CatalogueObject& a, const CatalogueObject& b) const;
    // The pairs kept apart, by object name ("P<n>_<image>").
    const std::set<std::pair<std::string, std::string>>& keptApart() const { return keptApart_; }
    bool isKeptApart(const CatalogueObject& a, const CatalogueObject& b) const;

private:
    // The built-ins and the general packs: any round may hold them.
    bool anyRoundMayHold(int pack) const { return pack == 1 || generalPacks_.count(pack - 1) != 0; }

    std::vector<CatalogueObject> objects_;
    std::set<int> generalPacks_;  // pack indexes
    std::set<int> themePacks_;    // pack indexes
    std::set<std::pair<std::string, std::string>> keptApart_;
};

}  // namespace Brivel::content
