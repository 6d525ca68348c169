#pragma once

#include "tools/content/ArmatureDescription.h"

#include <map>
#include <string>
#include <vector>

namespace Brivel::content {

// The armature descriptions (armatures.txt): per export file its skins, bones and movements.
//   armature <file> <name> sheets=<sheet>,... [like=<stem>]
//   skin <name> <recipe> <W>x<H> [sheet=<sheet>] [pivot=<x>,<y>] [painter parameters]
//   bone <name> [<skin>,...] [parent=<bone>] [z=<n>]
//   move <name> frames=<n> [loop=1] [to=<n>]
//   key <bone> <frame> [x= y= s= sx= sy= r= a= c= d= z= e= evt=] [| <frame> ...]
// A skin's frame is "<file stem>_<name>.png" and is drawn on the first sheet unless it names
// one. "like" starts from another file's skins, bones and movements. A key keeps the values of
// the key before it in its track unless it gives them.
class ArmatureCatalogue {
public:
    // False, with one log line naming the line, for a line it cannot read or a description
    // that refers to something it lacks.
    bool load(const std::string& path);

    const std::vector<ArmatureDescription>& descriptions() const { return descriptions_; }
    const ArmatureDescription* find(const std::string& file) const;
    const std::vector<ArmatureSkin>& skins() const { return skins_; }
    const ArmatureSkin* skin(const std::string& frameName) const;

private:
    struct Reading;

    bool parseLine(const std::string& line, Reading& reading);
    bool startArmature(const std::vector<std::string>& words, Reading& reading);
    bool addSkin(const std::vector<std::string>& words, Reading& reading);
    bool addBone(const std::vector<std::string>& words, Reading& reading);
    bool addMovement(const std::vector<std::string>& words, Reading& reading);
    bool addKeys(const std::vector<std::string>& words, Reading& reading);
    bool check(const ArmatureDescription& description) const;

    std::vector<ArmatureDescription> descriptions_;
    std::vector<ArmatureSkin> skins_;
    std::map<std::string, std::size_t> skinIndex_;  // frame name -> index in skins_
};

}  // namespace Brivel::content
