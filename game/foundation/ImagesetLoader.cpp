/*
 * Parses the image-set XML into the shared frame table: each Imageset element becomes a set, and
 * each Image element becomes an entry whose frame texture coordinates come from its rectangle on
 * the sheet. Missing sizes and rectangles carry over from earlier elements, across sets too, and
 * bad sets or pictures are logged and skipped. The shared loader loads only at its first creation,
 * so the frame table must exist by then.
 */
#include "game/foundation/ImagesetLoader.h"

#include "engine/base/CCLog.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/ResourceFiles.h"

#include <tinyxml2.h>

#include <memory>
#include <utility>

namespace Brivel {
namespace {

using engine2d::LogLevel;

constexpr const char* kImagesetLogTag = "imageset";
constexpr const char* kImageFile = "image.xml";
// Larger than any texture GL takes; a bigger sheet size is a broken file.
constexpr int kMaxSheetSide = 16384;

std::unique_ptr<ImagesetLoader> gLoader;

// Every CR becomes LF, and CR LF a single LF.
std::string normaliseLineEnds(std::string text) {
    // Compacts in place: out never passes at, so each write lands on a character already read.
    std::size_t out = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r') {
            text[out++] = '\n';
            // For example, a CR LF b CR c becomes a LF b LF c.
            if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
        } else {
            text[out++] = text[at];
        }
    }
    text.resize(out);
    return text;
}

std::string stringAttribute(const tinyxml2::XMLElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value != nullptr ? value : "";
}

// The attribute as an integer into value, which keeps what it held when the attribute is
// missing; false when it is there but no integer.
bool keepOrReadInt(const tinyxml2::XMLElement& element, const char* name, int& value) {
    int read = 0;
    switch (element.QueryIntAttribute(name, &read)) {
    case tinyxml2::XML_SUCCESS: value = read; return true;
    case tinyxml2::XML_NO_ATTRIBUTE: return true;
    default: return false;
    }
}

// Values carried from one element to the next when an attribute is missing.
struct CarriedValues {
    int sheetWidth = 0;
    int sheetHeight = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture's entry, or false when its rectangle is no rectangle on the sheet.
bool readImage(const tinyxml2::XMLElement& image, const std::string& setName,
               const std::string& sheetFile, CarriedValues& carried, ImageEntry& entry) {
    const std::string name = stringAttribute(image, "Name");
    // The && stops at the first attribute that is no integer, and the values read before it stay
    // in carried for the next picture.
    const bool numbers = keepOrReadInt(image, "XPos", carried.x) &&
                         keepOrReadInt(image, "YPos", carried.y) &&
                         keepOrReadInt(image, "Width", carried.width) &&
                         keepOrReadInt(image, "Height", carried.height);
    int frames = 1;
    // A missing or non-integer AnimNum gives one frame, while a present 0 or a negative count is
    // rejected below.
    if (image.QueryIntAttribute("AnimNum", &frames) != tinyxml2::XML_SUCCESS) frames = 1;
    // Widened so that x + frames * w cannot overflow int.
    const long long x = carried.x, y = carried.y, w = carried.width, h = carried.height;
    const long long sheetW = carried.sheetWidth, sheetH = carried.sheetHeight;
    if (!numbers || w <= 0 || h <= 0 || x < 0 || y < 0 || frames < 1 ||
        x + frames * w > sheetW || y + h > sheetH) {
        engine2d::ccLog(LogLevel::Warning, kImagesetLogTag,
                        "'%s': picture '%s' of set '%s' does not lie on its %lldx%lld sheet; skipped",
                        kImageFile, name.c_str(), setName.c_str(), sheetW, sheetH);
        return false;
    }
    entry.textureFile = sheetFile;
    entry.sheetWidth = carried.sheetWidth;
    entry.sheetHeight = carried.sheetHeight;
    // v counts up from the bottom while y counts down from the top: y 0 and height 64 on a
    // 256-high sheet give vb 0.75 and vt 1.
    const float vb = 1.0f - static_cast<float>(y + h) / static_cast<float>(sheetH);
    const float vt = 1.0f - static_cast<float>(y) / static_cast<float>(sheetH);
    for (long long i = 0; i < frames; ++i) {
        // Frames lie side by side: with x 0 and width 32 on a 128-wide sheet, frame 1 spans u 0.25
        // to 0.5.
        const float u0 = static_cast<float>(x + i * w) / static_cast<float>(sheetW);
        const float u1 = static_cast<float>(x + (i + 1) * w) / static_cast<float>(sheetW);
        entry.frames.push_back(FrameUV::fromEdges(u0, u1, vb, vt));
    }
    return true;
}

}  // namespace

ImagesetLoader* ImagesetLoader::sharedImagesetLoader() {
    if (!gLoader) {
        gLoader.reset(new ImagesetLoader());
        // Loading happens only here, so later calls neither reload nor pick up a table made
        // afterwards.
        gLoader->loadImageXml();
    }
    return gLoader.get();
}

void ImagesetLoader::purgeSharedImagesetLoader() { gLoader.reset(); }

void ImagesetLoader::loadImageXml() {
    FrameTable* table = FrameTable::sharedFrameTable();
    if (table == nullptr) {
        engine2d::ccLog(LogLevel::Warning, kImagesetLogTag, "no frame table; '%s' is not read", kImageFile);
        return;
    }
    std::string text = readResourceText(kImageFile);
    if (!text.empty()) loadImageXmlText(std::move(text), *table);
}

void ImagesetLoader::loadImageXmlText(std::string text, FrameTable& table) {
    // Line ends are unified before parsing, so tinyxml2 sees LF only.
    text = normaliseLineEnds(std::move(text));
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        engine2d::ccLog(LogLevel::Warning, kImagesetLogTag, "cannot parse '%s': %s", kImageFile,
                        document.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) return;
    // One carrier serves the whole document, so a set without Width or Height takes the previous
    // set's sheet size, and a first picture without a rectangle takes the previous set's last one.
    CarriedValues carried;
    for (const tinyxml2::XMLElement* set = root->FirstChildElement("Imageset"); set != nullptr;
         set = set->NextSiblingElement("Imageset")) {
        const std::string name = stringAttribute(*set, "Name");
        const std::string sheetFile = stringAttribute(*set, "Imagefile");
        const bool size = keepOrReadInt(*set, "Width", carried.sheetWidth) &&
                          keepOrReadInt(*set, "Height", carried.sheetHeight);
        // A rejected set still leaves the sizes it read in carried for the next set.
        if (sheetFile.empty() || !size || carried.sheetWidth <= 0 || carried.sheetHeight <= 0 ||
            carried.sheetWidth > kMaxSheetSide || carried.sheetHeight > kMaxSheetSide) {
            engine2d::ccLog(LogLevel::Warning, kImagesetLogTag,
                            "'%s': set '%s' names no sheet file or size; skipped", kImageFile,
                            name.c_str());
            continue;
        }
        FrameTable::ImageMap images;
        for (const tinyxml2::XMLElement* image = set->FirstChildElement("Image"); image != nullptr;
             image = image->NextSiblingElement("Image")) {
            ImageEntry entry;
            if (readImage(*image, name, sheetFile, carried, entry)) {
                // emplace keeps the first picture of a name, and later pictures of the same name
                // in the set are dropped.
                images.emplace(stringAttribute(*image, "Name"), std::move(entry));
            }
        }
        // The set is stored even when every picture was skipped, and it replaces an earlier set of
        // the same name.
        table.setImageSet(name, std::move(images));
    }
}

}  // namespace Brivel
