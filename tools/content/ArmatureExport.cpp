/*
 * Turns one armature description into the text of its export file. armature_data holds every bone
 * at rest with the names of its skins. animation_data holds each movement with one frame_data list
 * per track. texture_data holds the size and pivot of each skin the catalogue knows, and
 * config_file_path lists the sheet pictures. Skin names are gathered while the bones are written,
 * so texture_data lists each picture once, sorted by name. Track keys pass through writtenKeys
 * before writeFrame writes them.
 */
#include "tools/content/ArmatureExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

namespace Brivel::content {
namespace {

constexpr double kRadiansPerDegree = M_PI / 180;
constexpr double kWidestTurn = 120;  // degrees between written keys
constexpr int kNoEasing = 10000;     // movements leave the easing to their key frames

// Escapes only double quotes and backslashes, so a"b is written as "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Writes four significant digits: 123.456 becomes 123.5 and 12345.6 becomes 1.235e+04. Anything
// within 1e-9 of zero becomes 0, which keeps -0 and tiny remainders of sin and cos out of the
// file.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", std::abs(value) < 1e-9 ? 0.0 : value);
    return text;
}

// Turns a 0-1 value into a 0-255 byte: 0.5 gives 128. Values outside 0-1, from an overshooting
// tint or alpha, end at 0 or 255.
int channel(double value) { return std::clamp(static_cast<int>(std::lround(value * 255)), 0, 255); }

// Rotation is written in radians as kX, with its negative as kY. A bone without skins gets display
// -1 on every frame, so it shows nothing.
void writeFrame(std::ostringstream& out, const ArmatureKey& key, bool shown) {
    const double turn = key.rotation * kRadiansPerDegree;
    out << "{\"fi\":" << key.frame << ",\"x\":" << number(key.x) << ",\"y\":" << number(key.y)
        << ",\"cX\":" << number(key.scaleX) << ",\"cY\":" << number(key.scaleY) << ",\"kX\":" << number(turn)
        << ",\"kY\":" << number(-turn) << ",\"z\":" << key.z << ",\"dI\":" << (shown ? key.display : -1)
        << ",\"twE\":" << key.easing << ",\"color\":[{\"a\":" << channel(key.alpha) << ",\"r\":" << channel(key.tint.r)
        << ",\"g\":" << channel(key.tint.g) << ",\"b\":" << channel(key.tint.b) << "}]";
    if (!key.event.empty()) out << ",\"evt\":" << quoted(key.event);
    out << "}";
}

}  // namespace

// Copies each key. Between a key and the next it adds keys at equal fractions of the way, made by
// towards, so each added key keeps the earlier key's display, z and easing and has no event.
std::vector<ArmatureKey> writtenKeys(const ArmatureTrack& track) {
    std::vector<ArmatureKey> keys;
    for (std::size_t i = 0; i < track.keys.size(); ++i) {
        keys.push_back(track.keys[i]);
        if (i + 1 == track.keys.size()) break;
        const ArmatureKey& from = track.keys[i];
        const ArmatureKey& to = track.keys[i + 1];
        // Equal rotations give 0 parts and turns up to 120 degrees give 1, so neither is split. A
        // turn of 300 degrees gives 3 parts, split at t = 1/3 and 2/3 into steps of 100 degrees.
        const int parts = static_cast<int>(std::ceil(std::abs(to.rotation - from.rotation) / kWidestTurn));
        for (int part = 1; part < parts; ++part) {
            ArmatureKey split = from.towards(to, static_cast<double>(part) / parts);
            // A split must fall strictly between the last written key and the next own key. With
            // keys at frames 0 and 1 and a 300 degree turn, the splits round to frames 0 and 1,
            // both are dropped, and that turn stays whole.
            if (split.frame <= keys.back().frame || split.frame >= to.frame) continue;
            keys.push_back(split);
        }
    }
    return keys;
}

std::string armatureExportJson(const ArmatureDescription& description, const ArmatureCatalogue& catalogue) {
    std::ostringstream out;
    out << "{\"armature_data\":[{\"name\":" << quoted(description.name)
        << ",\"strVersion\":\"0.3.5.0\",\"version\":0.35,\"bone_data\":[";
    // The std::set keeps each frame name once, in sorted order, even when several bones share a
    // skin.
    std::set<std::string> frames;
    for (std::size_t b = 0; b < description.bones.size(); ++b) {
        const ArmatureBone& bone = description.bones[b];
        out << (b ? "," : "") << "{\"name\":" << quoted(bone.name) << ",\"parent\":" << quoted(bone.parent)
            << ",\"x\":0,\"y\":0,\"z\":" << bone.z << ",\"cX\":1,\"cY\":1,\"kX\":0,\"kY\":0,\"display_data\":[";
        for (std::size_t s = 0; s < bone.skins.size(); ++s) {
            out << (s ? "," : "") << "{\"name\":" << quoted(bone.skins[s])
                << ",\"displayType\":0,\"skin_data\":[{\"x\":0,\"y\":0,\"cX\":1,\"cY\":1,\"kX\":0,\"kY\":0}]}";
            frames.insert(bone.skins[s]);
        }
        out << "]}";
    }
    out << "]}],\"animation_data\":[{\"name\":" << quoted(description.name) << ",\"mov_data\":[";
    for (std::size_t m = 0; m < description.movements.size(); ++m) {
        const ArmatureMovement& movement = description.movements[m];
        // dr and drTW both take the movement's length. twE is kNoEasing, so each segment takes the
        // easing of its key.
        out << (m ? "," : "") << "{\"name\":" << quoted(movement.name) << ",\"dr\":" << movement.frames
            << ",\"lp\":" << (movement.loop ? "true" : "false") << ",\"to\":" << movement.transition
            << ",\"drTW\":" << movement.frames << ",\"twE\":" << kNoEasing << ",\"sc\":1,\"mov_bone_data\":[";
        for (std::size_t t = 0; t < movement.tracks.size(); ++t) {
            const ArmatureTrack& track = movement.tracks[t];
            bool shown = false;
            // A track's bone counts as shown when a bone of that name has skins; a track that
            // names no bone is written hidden.
            for (const ArmatureBone& bone : description.bones) {
                if (bone.name == track.bone) shown = !bone.skins.empty();
            }
            out << (t ? "," : "") << "{\"name\":" << quoted(track.bone) << ",\"dl\":0,\"frame_data\":[";
            std::vector<ArmatureKey> keys = writtenKeys(track);
            // A track of one key holds its pose through the movement.
            if (keys.size() == 1 && keys.front().frame < movement.frames) {
                // The copy lands on the movement's last frame and drops the event, so the event is
                // written only once.
                keys.push_back(keys.front());
                keys.back().frame = movement.frames;
                keys.back().event.clear();
            }
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (k) out << ",";
                writeFrame(out, keys[k], shown);
            }
            out << "]}";
        }
        out << "]}";
    }
    out << "]}],\"texture_data\":[";
    bool first = true;
    for (const std::string& frame : frames) {
        const ArmatureSkin* skin = catalogue.skin(frame);
        // A frame the catalogue lacks is left out of texture_data.
        if (skin == nullptr) continue;
        // The texture name is the frame name without its directory or extension, so AiJi_head.png
        // gives AiJi_head.
        out << (first ? "" : ",") << "{\"name\":" << quoted(std::filesystem::path(frame).stem().string())
            << ",\"width\":" << skin->picture.width << ",\"height\":" << skin->picture.height
            << ",\"pX\":" << number(skin->pivotX) << ",\"pY\":" << number(skin->pivotY) << "}";
        first = false;
    }
    out << "],\"config_file_path\":[";
    for (std::size_t s = 0; s < description.sheets.size(); ++s) {
        // Sheets are listed as given with .png added, so animation/Ani32_1 gives
        // animation/Ani32_1.png.
        out << (s ? "," : "") << quoted(description.sheets[s] + ".png");
    }
    out << "]}\n";
    return out.str();
}

}  // namespace Brivel::content
