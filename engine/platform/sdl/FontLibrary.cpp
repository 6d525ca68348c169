/*
 * Finds FreeType faces in two ways: content font files read into memory and registered under
 * several lower-cased names, and installed families found through fontconfig and opened from disk.
 * findFamily tries the registered content names first and then installedFamily. installedFamily
 * asks matchPattern, which asks fontconfig and opens the chosen file through openFile, keyed by
 * path and face index. Each lookup caches its result, failures included, so a name or family is
 * resolved once.
 */
#include "engine/platform/sdl/FontLibrary.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/RegularFile.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

namespace engine2d::platform {

namespace {

constexpr const char* kSystemFamily = "DejaVu Sans";
constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";
// Large CJK fonts come to some 20 MB.
constexpr std::size_t kMaxFontFileBytes = 64 * 1024 * 1024;

std::string lowerCase(std::string text) {
    // The cast to unsigned char keeps bytes above 127, as in UTF-8 names, from reaching tolower as
    // negative values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const FcChar8* fcText(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

struct PatternCloser {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternCloser>;

// A loose file resolves to an absolute path and is read from disk; any other name is an
// entry of the resource archive. Empty when it cannot be read, which has been logged.
std::vector<unsigned char> readContentFile(const std::string& name) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(name.c_str());
    // An absolute path means a loose file on disk, read with the size cap; whatever the status,
    // the returned vector copies file.bytes, and the warnings cover a missing, refused or empty
    // file.
    if (files->isAbsolutePath(path)) {
        const RegularFile file = RegularFile::read(path, kMaxFontFileBytes);
        if (file.status == RegularFile::Status::Missing) {
            ccLog(LogLevel::Warning, "font", "cannot read '%s': no such file", path.c_str());
        } else if (file.status == RegularFile::Status::Refused) {
            ccLog(LogLevel::Warning, "font", "cannot read '%s': %s", path.c_str(), file.reason.c_str());
        } else if (file.status == RegularFile::Status::Read && file.bytes.empty()) {
            ccLog(LogLevel::Warning, "font", "cannot load '%s': the file is empty", path.c_str());
        }
        return std::vector<unsigned char>(file.bytes.begin(), file.bytes.end());
    }
    unsigned long size = 0;
    // Held in a unique_ptr<unsigned char[]>, so the buffer is released with delete[] when this
    // function returns.
    std::unique_ptr<unsigned char[]> data(files->getFileData(path.c_str(), "rb", &size));
    if (!data) return {};
    if (size == 0) ccLog(LogLevel::Warning, "font", "cannot load '%s': the file is empty", name.c_str());
    return std::vector<unsigned char>(data.get(), data.get() + size);
}

}  // namespace

void FontLibrary::ConfigCloser::operator()(FcConfig* config) const { FcConfigDestroy(config); }

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    // On failure library_ stays null, and registerContentFont and matchPattern then return false
    // or null.
    if (FT_Init_FreeType(&library) == 0) library_.reset(library);
    config_.reset(FcInitLoadConfigAndFonts());
}

FontLibrary::~FontLibrary() = default;

std::string FontLibrary::familyOfFontName(const std::string& name) {
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is kept; for
    // example, "fonts/Comic.ttf" becomes "Comic".
    std::string last = name.substr(name.rfind('/') + 1);
    const auto dot = last.rfind('.');
    // The dot > 0 test keeps a name such as ".hidden" whole instead of emptying it.
    if (dot != std::string::npos && dot > 0) last.erase(dot);
    return last;
}

FT_Face FontLibrary::findFamily(const std::string& family) {
    if (const auto content = contentFamilies_.find(lowerCase(family));
        content != contentFamilies_.end()) {
        return content->second;
    }
    return installedFamily(family);
}

bool FontLibrary::registerContentFont(const std::string& name) {
    if (const auto tried = contentNames_.find(name); tried != contentNames_.end()) {
        return tried->second;
    }
    // Marked as tried before any work, so a name that fails is not read again on later calls.
    contentNames_[name] = false;
    if (!library_) return false;
    auto font = std::make_unique<ContentFont>();
    font->bytes = readContentFile(name);
    if (font->bytes.empty()) return false;

    const auto size = static_cast<FT_Long>(font->bytes.size());
    FT_Long count = 1;
    FT_Error error = 0;
    // count starts at 1 and becomes the face's num_faces, so a collection of 3 faces opens indices
    // 0, 1 and 2; an error stops the loop and keeps the faces opened so far.
    for (FT_Long index = 0; index < count; ++index) {
        FT_Face face = nullptr;
        error = FT_New_Memory_Face(library_.get(), font->bytes.data(), size, index, &face);
        if (error != 0) break;
        font->faces.emplace_back(face);
        count = face->num_faces;
    }
    if (font->faces.empty()) {
        ccLog(LogLevel::Warning, "font", "cannot load '%s': not a font FreeType can read (error %d); the system font stands in",
              name.c_str(), error);
        return false;
    }

    // The first registration of a name wins.
    contentFamilies_.emplace(lowerCase(familyOfFontName(name)), font->faces.front().get());
    for (const FacePtr& face : font->faces) {
        if (face->family_name != nullptr) {
            contentFamilies_.emplace(lowerCase(face->family_name), face.get());
        }
        if (const char* postscript = FT_Get_Postscript_Name(face.get())) {
            contentFamilies_.emplace(lowerCase(postscript), face.get());
        }
    }
    // Moving the unique_ptr leaves the ContentFont and its bytes in place, so the raw face
    // pointers just stored in contentFamilies_ stay valid.
    contentFonts_.push_back(std::move(font));
    contentNames_[name] = true;
    return true;
}

FT_Face FontLibrary::systemFace() {
    if (!systemLooked_) {
        // Set before the lookup, so a missing system font logs one error and later calls return
        // the cached null.
        systemLooked_ = true;
        system_ = installedFamily(kSystemFamily);
        // Not exact: whatever font fontconfig picks for sans-serif is accepted.
        if (system_ == nullptr) system_ = matchPattern("sans-serif", false);
        if (system_ == nullptr) {
            ccLog(LogLevel::Error, "font", "no system font: neither %s nor any sans-serif font is installed", kSystemFamily);
        }
    }
    return system_;
}

FT_Face FontLibrary::cjkFace() { return installedFamily(kCjkFamily); }

FT_Face FontLibrary::installedFamily(const std::string& family) {
    const std::string key = lowerCase(family);
    if (const auto known = installedFamilies_.find(key); known != installedFamilies_.end()) {
        return known->second;
    }
    // A failure is stored as null too, so fontconfig is asked only once for a family that is not
    // installed; an empty name is never looked up.
    FT_Face face = family.empty() ? nullptr : matchPattern(family, true);
    installedFamilies_.emplace(key, face);
    return face;
}

// fontconfig always answers with its best match; with exactFamily the answer counts only
// when one of its family names is the one asked for.
FT_Face FontLibrary::matchPattern(const std::string& family, bool exactFamily) {
    if (!config_ || !library_) return nullptr;
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FAMILY, fcText(family));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config_.get(), pattern.get(), &result));
    if (!match) return nullptr;

    // Without exactFamily the loop is skipped; with it, the match's family names n = 0, 1, … are
    // compared until one equals the request or the names run out.
    bool accepted = !exactFamily;
    FcChar8* value = nullptr;
    for (int n = 0;
         !accepted && FcPatternGetString(match.get(), FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        accepted = FcStrCmpIgnoreCase(value, fcText(family)) == 0;
    }
    FcChar8* file = nullptr;
    if (!accepted || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return nullptr;
    }
    int index = 0;
    // index stays 0 when the match carries no face index.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return openFile(reinterpret_cast<const char*>(file), index);
}

FT_Face FontLibrary::openFile(const std::string& path, int index) {
    // operator[] makes an empty slot on first use; a failed open leaves it empty, so the next call
    // for the same path and index tries FT_New_Face again.
    auto& slot = files_[{path, index}];
    if (!slot) {
        FT_Face face = nullptr;
        if (FT_New_Face(library_.get(), path.c_str(), index, &face) == 0) slot.reset(face);
    }
    return slot.get();
}

}  // namespace engine2d::platform
