#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

typedef struct _FcConfig FcConfig;

namespace engine2d::platform {

// Finds and keeps FreeType faces: installed families through fontconfig, and font files
// shipped with the content, registered by family. Each face is opened once and kept for the
// life of the library. Main thread only.
class FontLibrary {
public:
    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    FT_Library library() const { return library_.get(); }  // null when FreeType did not start

    // The face of exactly that family (case ignored): a registered content font first, then
    // an installed one; null when neither exists.
    FT_Face findFamily(const std::string& family);
    // Reads a font file through CCFileUtils (a loose file or an archive entry) and registers
    // it under its family name, its PostScript name and its file name without extension.
    // Each name is tried once; false when it cannot be read or is not a font.
    bool registerContentFont(const std::string& name);

    // The family a font name asks for: its last path component without the extension.
    static std::string familyOfFontName(const std::string& name);

    FT_Face systemFace();  // DejaVu Sans, else fontconfig's sans-serif; null when none
    FT_Face cjkFace();     // WenQuanYi Micro Hei; null when not installed

private:
    struct LibraryCloser {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct ConfigCloser {
        void operator()(FcConfig* config) const;
    };
    struct FaceCloser {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };
    using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;
    // A font file held in memory: the bytes must outlive the faces made from them.
    struct ContentFont {
        std::vector<unsigned char> bytes;
        std::vector<FacePtr> faces;
    };

    FT_Face installedFamily(const std::string& family);
    FT_Face matchPattern(const std::string& family, bool exactFamily);
    FT_Face openFile(const std::string& path, int index);

    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser> library_;
    std::unique_ptr<FcConfig, ConfigCloser> config_;
    // Declared after the library so that they are closed before it.
    std::map<std::pair<std::string, int>, FacePtr> files_;  // (path, face index) -> face
    std::vector<std::unique_ptr<ContentFont>> contentFonts_;
    std::map<std::string, FT_Face> contentFamilies_;  // lower-case name -> face
    std::map<std::string, FT_Face> installedFamilies_;  // lower-case family -> face or null
    std::map<std::string, bool> contentNames_;  // names tried -> registered
    bool systemLooked_ = false;
    FT_Face system_ = nullptr;
};

}  // namespace engine2d::platform
