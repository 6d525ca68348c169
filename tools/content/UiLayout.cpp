/*
 * Turns an indented text description of a widget tree into a JSON layout: a design WxH line comes
 * first, then one line per widget giving its class, a unique name and key=value options, with two
 * spaces of indent per level. parse resets its state, walks the lines while tracking the latest
 * widget at each depth, and on success stores the written JSON in json_ together with the picture
 * paths and names it met. A bad line stops parsing with its line number in error_; json_ then
 * stays empty, while names_ and pictures_ keep what was read up to that line.
 */
#include "tools/content/UiLayout.h"

#include "tools/content/ContentParams.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace Brivel::content {
namespace {

constexpr const char* kVersion = "1.0.0.0";  // the current format: file references under "...Data"

// The key of a class's own picture; the classes the reader knows are exactly these and the
// ones without a picture.
const std::map<std::string, std::string>& pictureKeys() {
    // An empty key marks a class that takes no image option; a class missing from the map is
    // rejected outright.
    static const std::map<std::string, std::string> keys = {
        {"Button", "normalData"},        {"TextButton", "normalData"},
        {"ImageView", "fileNameData"},   {"LoadingBar", "textureData"},
        {"Panel", "backGroundImageData"}, {"ScrollView", "backGroundImageData"},
        {"DragPanel", "backGroundImageData"}, {"PageView", "backGroundImageData"},
        {"CheckBox", ""}, {"Label", ""}, {"LabelAtlas", ""}, {"LabelBMFont", ""},
        {"TextArea", ""}, {"TextField", ""}, {"Slider", ""},
    };
    return keys;
}

// Only these classes may be the root and take size, inner, colour and colouralpha.
bool isContainer(const std::string& className) {
    return className == "Panel" || className == "ScrollView" || className == "DragPanel" || className == "PageView";
}

// Types a value: "2" and "1e3" become integers, "0.5" a double, while "12px", "nan" and "inf" stay
// text.
Json::Value valueOf(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The empty check is needed because strtod on empty text stops at the terminator, which would
    // pass as a full parse; the 1e9 bound keeps the cast within int.
    if (!text.empty() && *end == '\0' && std::isfinite(number)) {
        if (number == std::floor(number) && std::abs(number) < 1e9) return static_cast<int>(number);
        return number;
    }
    return text;
}

// "WxH" or "X,Y" as two numbers.
bool pairOf(const std::string& text, char separator, double& first, double& second) {
    // The first number must end exactly at the separator and the second must run to the end:
    // "640x960" gives 640 and 960, while "640 x960" fails.
    const std::size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    char* end = nullptr;
    first = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + at) return false;
    second = std::strtod(text.c_str() + at + 1, &end);
    return *end == '\0';
}

bool parseHexRgb(const std::string& text, int rgb[3]) {
    // Takes '#' and six hex digits: "#FF8000" gives 255, 128 and 0.
    if (text.size() != 7 || text[0] != '#') return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str() + 1, &end, 16);
    if (*end != '\0') return false;
    rgb[0] = static_cast<int>((value >> 16) & 0xFF);
    rgb[1] = static_cast<int>((value >> 8) & 0xFF);
    rgb[2] = static_cast<int>(value & 0xFF);
    return true;
}

}  // namespace

// Returns false so a caller can record the error and stop in one return statement.
bool UiLayout::fail(int line, const std::string& why) {
    error_ = "line " + std::to_string(line) + ": " + why;
    return false;
}

bool UiLayout::parse(const std::string& source) {
    // Each call starts afresh, so nothing from an earlier parse survives.
    json_.clear();
    pictures_.clear();
    names_.clear();
    error_.clear();
    Json::Value file(Json::objectValue);
    file["version"] = kVersion;
    file["textures"] = Json::Value(Json::arrayValue);
    Json::Value* root = nullptr;
    std::vector<Json::Value*> parents;  // by depth: the last widget met at each depth

    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Drops a carriage return so CRLF files parse the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t indent = line.find_first_not_of(' ');
        // Blank lines and lines starting with # are skipped but still counted, so error line
        // numbers match the source.
        if (indent == std::string::npos || line[indent] == '#') continue;
        std::vector<std::string> words;
        if (!splitWords(line, words) || words.size() < 2) return fail(number, "expected a class and a name");
        if (words[0] == "design") {
            double width = 0, height = 0;
            // A design line after the root is an error; repeated design lines before it replace
            // the earlier size.
            if (root || !pairOf(words[1], 'x', width, height) || width <= 0 || height <= 0) {
                return fail(number, "the design size comes first, as WxH");
            }
            file["designWidth"] = width;
            file["designHeight"] = height;
            continue;
        }
        const auto picture = pictureKeys().find(words[0]);
        if (picture == pictureKeys().end()) return fail(number, "no widget class '" + words[0] + "'");
        const std::string& className = words[0];
        // Two spaces per level and at most one level deeper than the previous widget: after the
        // root, a line indented by four spaces fails, and before any widget only depth 0 passes.
        if (indent % 2 != 0 || indent / 2 > parents.size()) return fail(number, "indented by an odd step");
        const std::size_t depth = indent / 2;
        if (depth == 0 && root) return fail(number, "a second root");
        if (depth == 0 && !isContainer(className)) return fail(number, "the root must be a container");
        // Names must be unique across the whole tree, not just among siblings.
        if (std::find(names_.begin(), names_.end(), words[1]) != names_.end()) {
            return fail(number, "the name '" + words[1] + "' is used twice");
        }
        names_.push_back(words[1]);

        Json::Value record(Json::objectValue);
        record["classname"] = className;
        record["name"] = words[1];
        Json::Value& options = record["options"];
        options["name"] = words[1];
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::size_t equals = words[i].find('=');
            if (equals == std::string::npos || equals == 0) return fail(number, "expected key=value: " + words[i]);
            const std::string key = words[i].substr(0, equals);
            const std::string value = words[i].substr(equals + 1);
            double first = 0, second = 0;
            int rgb[3] = {};
            if (key == "image") {
                if (picture->second.empty() || value.empty()) return fail(number, className + " takes no image");
                Json::Value reference(Json::objectValue);
                reference["resourceType"] = 0;
                reference["path"] = value;
                options[picture->second] = reference;
                // pictures_ keeps each distinct path once, in the order first met.
                if (std::find(pictures_.begin(), pictures_.end(), value) == pictures_.end()) pictures_.push_back(value);
            } else if ((key == "size" || key == "inner") && isContainer(className) && pairOf(value, 'x', first, second)) {
                options[key == "size" ? "width" : "innerWidth"] = first;
                options[key == "size" ? "height" : "innerHeight"] = second;
            } else if (key == "anchor" && pairOf(value, ',', first, second)) {
                options["anchorPointX"] = first;
                options["anchorPointY"] = second;
            } else if (key == "scale") {
                options["scaleX"] = valueOf(value);
                options["scaleY"] = valueOf(value);
            } else if (key == "colour" && isContainer(className) && parseHexRgb(value, rgb)) {
                options["colorType"] = 1;
                options["bgColorR"] = rgb[0];
                options["bgColorG"] = rgb[1];
                options["bgColorB"] = rgb[2];
                // Opacity defaults to 255 only when no colouralpha came earlier on the line, so
                // the two keys work in either order.
                if (!options.isMember("bgColorOpacity")) options["bgColorOpacity"] = 255;
            } else if (key == "colouralpha" && isContainer(className)) {
                options["bgColorOpacity"] = valueOf(value);
            } else if (key == "size" || key == "inner" || key == "anchor" || key == "colour" || key == "colouralpha") {
                return fail(number, "bad " + key + " for " + className + ": " + value);
            } else {
                // Other keys pass through typed by valueOf; a repeated key keeps its last value.
                options[key] = valueOf(value);
            }
        }
        record["children"] = Json::Value(Json::arrayValue);

        Json::Value* placed = nullptr;
        if (depth == 0) {
            // The record is copied into the file, so root points at the stored copy that later
            // children are appended to.
            file["widgetTree"] = record;
            root = &file["widgetTree"];
            placed = root;
        } else {
            placed = &(*parents[depth - 1])["children"].append(record);
        }
        // Keeps parents[d] as the latest widget at depth d: after the root, A at depth 1, B at
        // depth 2 and C at depth 1, parents is [root, C], so a following depth-2 line goes under
        // C.
        parents.resize(depth);
        parents.push_back(placed);
    }
    // Reported against the last line read, since the problem lies with the file as a whole.
    if (!file.isMember("designWidth")) return fail(number, "no design size");
    if (!root) return fail(number, "no widgets");
    file["animation"]["actionlist"] = Json::Value(Json::arrayValue);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    json_ = Json::writeString(writer, file) + "\n";
    return true;
}

}  // namespace Brivel::content
