#pragma once

#include <string>

namespace Brivel {

class FrameTable;

// Reads the image-set file "image.xml" into the shared frame table when it is made. Main
// thread only.
class ImagesetLoader {
public:
    // Made once, which loads "image.xml"; later calls return the same loader.
    static ImagesetLoader* sharedImagesetLoader();
    // Deletes the loader; the frame table keeps what was loaded.
    static void purgeSharedImagesetLoader();

    // Reads "image.xml" into the shared frame table; nothing without a table or a file.
    void loadImageXml();

    // Reads the image sets of an XML text into the table. The root element may have any name;
    // its "Imageset" children are the sets, their "Image" children the pictures. A missing
    // sheet size or picture rectangle keeps the previous one; a set without its sheet file or
    // size, and a picture that does not lie on its sheet, are skipped with a log line each.
    static void loadImageXmlText(std::string text, FrameTable& table);

private:
    ImagesetLoader() = default;
};

}  // namespace Brivel
