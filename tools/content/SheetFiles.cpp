/*
 * Turns packed sheet data into text files. spriteSheetPlist writes an XML property list that names
 * each frame's rectangle on one texture. imageSetXml writes an Imagesets document with one element
 * per set and one per image. Both build the whole text in a string stream and return it, and both
 * pass every name and file name through escapeXml so those strings cannot break the markup.
 * Numbers are written as they are, with no checks.
 */
#include "tools/content/SheetFiles.h"

#include <sstream>

namespace Brivel::content {

// Replaces the four characters that would open a tag, start an entity or close a double-quoted
// attribute, so "a<b & \"c\"" becomes "a&lt;b &amp; &quot;c&quot;". Every other character,
// apostrophes included, is copied unchanged, so values must stay inside double quotes, as both
// writers here keep them.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string spriteSheetPlist(const std::vector<SheetFrame>& frames, const std::string& textureFile,
                             int sheetWidth, int sheetHeight) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const SheetFrame& f : frames) {
        // A frame at x=2, y=4, 30 by 20 writes frame {{2,4},{30,20}}, sourceColorRect
        // {{0,0},{30,20}} and sourceSize {30,20}. The offset stays {0,0} and rotated stays false
        // because frames are stored whole and upright.
        out << "\t\t<key>" << escapeXml(f.name) << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << f.x << "," << f.y << "},{" << f.width << ","
            << f.height << "}}</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0},{" << f.width << "," << f.height
            << "}}</string>\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << f.width << "," << f.height << "}</string>\n"
            << "\t\t</dict>\n";
    }
    // The same escaped texture name goes under both realTextureFileName and textureFileName. size
    // is the whole sheet passed in, not the frames' bounds.
    out << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
        << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
        << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << escapeXml(textureFile) << "</string>\n"
        << "\t\t<key>size</key>\n\t\t<string>{" << sheetWidth << "," << sheetHeight << "}</string>\n"
        << "\t\t<key>textureFileName</key>\n\t\t<string>" << escapeXml(textureFile) << "</string>\n"
        << "\t</dict>\n</dict>\n</plist>\n";
    return out.str();
}

std::string imageSetXml(const std::vector<ImageSet>& sets) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Imagesets>\n";
    for (const ImageSet& set : sets) {
        // Width and Height here are the set's own values; each Image below carries its own
        // position and size in pixels.
        out << "  <Imageset Name=\"" << escapeXml(set.name) << "\" Imagefile=\"" << escapeXml(set.imageFile)
            << "\" Width=\"" << set.width << "\" Height=\"" << set.height << "\">\n";
        for (const ImageSetImage& image : set.images) {
            out << "    <Image Name=\"" << escapeXml(image.name) << "\" XPos=\"" << image.x << "\" YPos=\""
                << image.y << "\" Width=\"" << image.width << "\" Height=\"" << image.height << "\"/>\n";
        }
        out << "  </Imageset>\n";
    }
    out << "</Imagesets>\n";
    return out.str();
}

}  // namespace Brivel::content
