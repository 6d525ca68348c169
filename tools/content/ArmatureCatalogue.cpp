/*
 * Reads a line-based armature description file into ArmatureDescriptions and one list of skins. An
 * "armature" line opens a description, and each later skin, bone, move or key line adds to the
 * last one opened, so any other kind before the first armature line fails. A Reading carries the
 * state of one load: the current file stem, its skin names mapped to frame files, and those maps
 * by stem so a later armature can copy an earlier one with like=. After the last line each
 * description is checked for parents, movements, track bones and display numbers; find and skin
 * then look up descriptions by file and skins by frame file.
 */
#include "tools/content/ArmatureCatalogue.h"

#include "engine/base/CCLog.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using engine2d::ccLog;
using engine2d::LogLevel;

namespace Brivel::content {

struct ArmatureCatalogue::Reading {
    // Counted from 1, for error messages and each description's line.
    int line = 0;
    std::string stem;                           // of the file being described
    std::map<std::string, std::string> skins;   // its skin names -> frame names
    // The skin maps of every armature read so far, by stem, for like= to copy.
    std::map<std::string, std::map<std::string, std::string>> skinsOfStem;
    bool open = false;                          // an armature line was read
};

namespace {

// Empty items are dropped, so "a,,b," gives two items.
std::vector<std::string> splitList(const std::string& text, char separator = ',') {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, separator)) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// Accepts only a whole finite number: empty text, trailing characters, infinity and NaN all fail.
bool readNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

bool readInteger(const std::string& text, int& value) {
    double number = 0;
    // Integral values written as decimals pass, so "3.0" gives 3 while "2.5" fails.
    if (!readNumber(text, number) || number != std::floor(number)) return false;
    value = static_cast<int>(number);
    return true;
}

// The engine's easing numbers by the words the descriptions use.
bool readEasing(const std::string& text, int& easing) {
    static const std::map<std::string, int> words = {
        {"linear", 0}, {"in", 1},      {"inout", 2},    {"out", 3},     {"quadin", 4},
        {"quadout", 5}, {"cubicout", 8}, {"elastic", 23}, {"backin", 25}, {"back", 26},
        {"bounce", 29},
    };
    const auto it = words.find(text);
    if (it != words.end()) {
        easing = it->second;
        return true;
    }
    // Any integer is taken as an easing number directly.
    return readInteger(text, easing);
}

// The file name without its directory or last extension, e.g. "anim/hero.json" gives "hero".
std::string stemOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

// Applies "key=value" to a key frame; false for an unknown key or a bad value.
bool applyValue(const std::string& key, const std::string& value, ArmatureKey& frame) {
    double number = 0;
    if (key == "c") {
        // Only seven characters starting with '#' reach Colour::parse; the digits themselves are
        // not checked here.
        if (value.size() != 7 || value[0] != '#') return false;
        frame.tint = Colour::parse(value);
        return true;
    }
    if (key == "e") return readEasing(value, frame.easing);
    if (key == "evt") {
        frame.event = value;
        return true;
    }
    if (key == "d") return readInteger(value, frame.display);
    if (key == "z") return readInteger(value, frame.z);
    if (!readNumber(value, number)) return false;
    if (key == "x") frame.x = number;
    else if (key == "y") frame.y = number;
    else if (key == "s") frame.scaleX = frame.scaleY = number;
    else if (key == "sx") frame.scaleX = number;
    else if (key == "sy") frame.scaleY = number;
    else if (key == "r") frame.rotation = number;
    else if (key == "a") frame.alpha = number;
    else return false;
    return true;
}

}  // namespace

bool ArmatureCatalogue::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ccLog(LogLevel::Error, "content", "cannot read the armature descriptions '%s'", path.c_str());
        return false;
    }
    // The lists are cleared only once the file has opened; after a bad line the descriptions read
    // so far stay.
    descriptions_.clear();
    skins_.clear();
    skinIndex_.clear();
    Reading reading;
    std::string line;
    while (std::getline(in, line)) {
        ++reading.line;
        if (!parseLine(line, reading)) {
            ccLog(LogLevel::Error, "content", "%s:%d: cannot read the line '%s'", path.c_str(), reading.line,
                  line.c_str());
            return false;
        }
    }
    // Checks run after every line is read, so a bone may name a parent declared below it.
    for (const ArmatureDescription& description : descriptions_) {
        if (!check(description)) return false;
    }
    return true;
}

const ArmatureDescription* ArmatureCatalogue::find(const std::string& file) const {
    for (const ArmatureDescription& description : descriptions_) {
        if (description.file == file) return &description;
    }
    return nullptr;
}

const ArmatureSkin* ArmatureCatalogue::skin(const std::string& frameName) const {
    const auto it = skinIndex_.find(frameName);
    return it == skinIndex_.end() ? nullptr : &skins_[it->second];
}

bool ArmatureCatalogue::parseLine(const std::string& line, Reading& reading) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    // Blank lines and lines whose first non-blank is '#' are skipped.
    if (first == std::string::npos || line[first] == '#') return true;
    std::vector<std::string> words;
    // Every line kind needs at least two words, so the add methods read words[1] without a check.
    if (!splitWords(line, words) || words.size() < 2) return false;
    if (words[0] == "armature") return startArmature(words, reading);
    if (!reading.open) return false;
    if (words[0] == "skin") return addSkin(words, reading);
    if (words[0] == "bone") return addBone(words, reading);
    if (words[0] == "move") return addMovement(words, reading);
    if (words[0] == "key") return addKeys(words, reading);
    return false;
}

bool ArmatureCatalogue::startArmature(const std::vector<std::string>& words, Reading& reading) {
    // armature FILE NAME option…: at least one option is needed, and a file already described is
    // refused.
    if (words.size() < 4 || find(words[1]) != nullptr) return false;
    ArmatureDescription description;
    description.file = words[1];
    description.name = words[2];
    description.line = reading.line;
    reading.stem = stemOf(description.file);
    reading.skins.clear();
    for (std::size_t i = 3; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos) return false;
        const std::string key = words[i].substr(0, equals), value = words[i].substr(equals + 1);
        if (key == "sheets") {
            description.sheets = splitList(value);
        } else if (key == "like") {
            // The model must be a stem read earlier; bones and movements come from the last
            // description with that stem, and its skin names carry over so the copy's bones can
            // use them.
            const auto model = reading.skinsOfStem.find(value);
            if (model == reading.skinsOfStem.end()) return false;
            for (const ArmatureDescription& other : descriptions_) {
                if (stemOf(other.file) != value) continue;
                description.bones = other.bones;
                description.movements = other.movements;
            }
            reading.skins = model->second;
        } else {
            return false;
        }
    }
    // sheets= is required even with like=, since the model's sheets are not copied.
    if (description.sheets.empty()) return false;
    descriptions_.push_back(std::move(description));
    // Registered now so a later like= can name this armature before it adds any skins.
    reading.skinsOfStem[reading.stem] = reading.skins;
    reading.open = true;
    return true;
}

bool ArmatureCatalogue::addSkin(const std::vector<std::string>& words, Reading& reading) {
    if (words.size() < 4) return false;
    ArmatureDescription& description = descriptions_.back();
    ArmatureSkin skin;
    // skin NAME RECIPE SIZE option…; the frame file is STEM_NAME.png, e.g. hero_arm.png, and by
    // default lies on the first listed sheet, which startArmature ensures exists.
    skin.sheet = "animation/" + description.sheets.front();
    skin.picture.kind = EntryKind::Frame;
    skin.picture.path = reading.stem + "_" + words[1] + ".png";
    skin.picture.recipe = words[2];
    skin.picture.line = reading.line;
    if (!parseSize(words[3], skin.picture.width, skin.picture.height)) return false;
    for (std::size_t i = 4; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos || equals == 0) return false;
        const std::string key = words[i].substr(0, equals), value = words[i].substr(equals + 1);
        if (key == "sheet") {
            skin.sheet = "animation/" + value;
        } else if (key == "pivot") {
            const auto parts = splitList(value);
            if (parts.size() != 2 || !readNumber(parts[0], skin.pivotX) || !readNumber(parts[1], skin.pivotY)) {
                return false;
            }
        } else {
            // Any other key becomes a parameter of the skin's drawing recipe.
            skin.picture.params.set(key, value);
        }
    }
    // Frame files must be unique across all armatures, since skinIndex_ is shared by them.
    if (skinIndex_.count(skin.picture.path) != 0) return false;
    // Every sheet a skin lies on is one the file lists, so the file loads what it shows.
    const std::string sheetName = skin.sheet.substr(std::string("animation/").size());
    bool listed = false;
    for (const std::string& sheet : description.sheets) listed = listed || sheet == sheetName;
    if (!listed) return false;
    // A copied armature's bones show the copy's own skin in place of the model's.
    const auto model = reading.skins.find(words[1]);
    if (model != reading.skins.end()) {
        for (ArmatureBone& bone : description.bones) {
            for (std::string& frame : bone.skins) {
                if (frame == model->second) frame = skin.picture.path;
            }
        }
    }
    // Later bones resolve this skin name to the new frame file, and later like= copies inherit it.
    reading.skins[words[1]] = skin.picture.path;
    reading.skinsOfStem[reading.stem] = reading.skins;
    skinIndex_[skin.picture.path] = skins_.size();
    skins_.push_back(std::move(skin));
    return true;
}

bool ArmatureCatalogue::addBone(const std::vector<std::string>& words, Reading& reading) {
    ArmatureDescription& description = descriptions_.back();
    ArmatureBone bone;
    bone.name = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        // A plain word is a comma list of skin names known to this armature, inherited ones
        // included; their order gives the display numbers that keys use.
        if (equals == std::string::npos) {
            for (const std::string& name : splitList(words[i])) {
                const auto it = reading.skins.find(name);
                if (it == reading.skins.end()) return false;
                bone.skins.push_back(it->second);
            }
        } else if (words[i].compare(0, equals, "parent") == 0) {
            bone.parent = words[i].substr(equals + 1);
        } else if (words[i].compare(0, equals, "z") == 0) {
            if (!readInteger(words[i].substr(equals + 1), bone.z)) return false;
        } else {
            return false;
        }
    }
    for (ArmatureBone& existing : description.bones) {
        if (existing.name == bone.name) {
            existing = bone;  // a copied armature redraws a bone with its own skins
            return true;
        }
    }
    description.bones.push_back(std::move(bone));
    return true;
}

bool ArmatureCatalogue::addMovement(const std::vector<std::string>& words, Reading&) {
    ArmatureDescription& description = descriptions_.back();
    ArmatureMovement movement;
    movement.name = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos) return false;
        const std::string key = words[i].substr(0, equals), value = words[i].substr(equals + 1);
        int number = 0;
        // Every option takes an integer: frames=, loop= (nonzero loops) and to=.
        if (!readInteger(value, number)) return false;
        if (key == "frames") movement.frames = number;
        else if (key == "loop") movement.loop = number != 0;
        else if (key == "to") movement.transition = number;
        else return false;
    }
    // Fewer than two frames fails, and so does a name already present, including one copied with
    // like=.
    if (movement.frames < 2) return false;
    for (const ArmatureMovement& existing : description.movements) {
        if (existing.name == movement.name) return false;
    }
    description.movements.push_back(std::move(movement));
    return true;
}

bool ArmatureCatalogue::addKeys(const std::vector<std::string>& words, Reading&) {
    ArmatureDescription& description = descriptions_.back();
    if (description.movements.empty() || words.size() < 3) return false;
    // Keys belong to the last movement; a bone keyed on several lines extends one track.
    ArmatureMovement& movement = description.movements.back();
    ArmatureTrack* track = nullptr;
    for (ArmatureTrack& existing : movement.tracks) {
        if (existing.bone == words[1]) track = &existing;
    }
    if (track == nullptr) {
        movement.tracks.push_back(ArmatureTrack{words[1], {}});
        track = &movement.tracks.back();
    }
    // Words alternate: a frame number, then its key=value changes, with "|" before each further
    // frame; a leading, doubled or trailing "|" fails.
    bool expectFrame = true;
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (words[i] == "|") {
            if (expectFrame) return false;
            expectFrame = true;
            continue;
        }
        if (expectFrame) {
            // A new key starts as a copy of the track's previous key, so values carry forward, but
            // the event is cleared so it fires only where written; in "key arm 0 r=0 | 10 r=45"
            // the frame-10 key keeps frame 0's position.
            ArmatureKey key = track->keys.empty() ? ArmatureKey{} : track->keys.back();
            key.event.clear();
            // Frames lie in 0..frames inclusive and must rise strictly, also across separate key
            // lines.
            if (!readInteger(words[i], key.frame) || key.frame < 0 || key.frame > movement.frames) return false;
            if (!track->keys.empty() && key.frame <= track->keys.back().frame) return false;
            track->keys.push_back(key);
            expectFrame = false;
            continue;
        }
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos || !applyValue(words[i].substr(0, equals), words[i].substr(equals + 1),
                                                        track->keys.back())) {
            return false;
        }
    }
    return !expectFrame;
}

bool ArmatureCatalogue::check(const ArmatureDescription& description) const {
    auto fail = [&](const std::string& what) {
        ccLog(LogLevel::Error, "content", "armature '%s' (line %d): %s", description.file.c_str(), description.line,
              what.c_str());
        return false;
    };
    std::map<std::string, const ArmatureBone*> bones;
    for (const ArmatureBone& bone : description.bones) bones[bone.name] = &bone;
    for (const ArmatureBone& bone : description.bones) {
        // Parents are looked up only among this armature's own bones.
        if (!bone.parent.empty() && bones.count(bone.parent) == 0) return fail("bone '" + bone.name + "' has no parent");
    }
    if (description.movements.empty()) return fail("no movement");
    for (const ArmatureMovement& movement : description.movements) {
        for (const ArmatureTrack& track : movement.tracks) {
            const auto bone = bones.find(track.bone);
            if (bone == bones.end()) return fail(movement.name + ": no bone '" + track.bone + "'");
            for (const ArmatureKey& key : track.keys) {
                const auto skins = static_cast<int>(bone->second->skins.size());
                // A bone with no skins accepts any display number.
                if (skins > 0 && key.display >= skins) {
                    return fail(movement.name + ": bone '" + track.bone + "' has no display " +
                                std::to_string(key.display));
                }
            }
        }
    }
    return true;
}

}  // namespace Brivel::content
