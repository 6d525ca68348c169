/*
 * Opens one colour emoji font through FreeType as a single process-wide instance and turns its
 * glyphs into cropped, premultiplied ARGB32 bitmaps. open must succeed before glyph returns
 * anything; until then glyph returns null without caching. Both methods hold the one mutex, so the
 * FreeType handles and the cache are only touched under it. Once a face is open, each code point
 * is rendered at most once, misses included, and later calls return the cached pointer.
 */
#include "tools/content/EmojiFont.h"

#include "engine/base/CCLog.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

using engine2d::ccLog;
using engine2d::LogLevel;

namespace Brivel::content {

EmojiFont& EmojiFont::shared() {
    // A function-local static, built on the first call and destroyed at exit, when the destructor
    // releases the FreeType handles.
    static EmojiFont font;
    return font;
}

EmojiFont::~EmojiFont() {
    // The face belongs to the library, so it is released first.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool EmojiFont::open(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second open is a no-op that returns true, even when it names another path.
    if (face_) return true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        ccLog(LogLevel::Error, "content", "cannot start FreeType");
        return false;
    }
    library_ = library;
    FT_Face face = nullptr;
    // Fonts with no fixed strikes are refused, because glyphs are only read from a selected bitmap
    // strike.
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0 || face->num_fixed_sizes < 1) {
        ccLog(LogLevel::Error, "content", "cannot open the emoji font '%s'", path.c_str());
        return false;
    }
    // The colour bitmaps come in one fixed strike; take the largest.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        if (face->available_sizes[i].height > face->available_sizes[best].height) best = i;
    }
    // The selected strike sets the bitmap size of every later glyph; for example, strikes of
    // heights 64 and 136 give index 1.
    FT_Select_Size(face, best);
    face_ = face;
    return true;
}

std::shared_ptr<const EmojiBitmap> EmojiFont::glyph(char32_t codePoint) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const auto it = cache_.find(codePoint); it != cache_.end()) return it->second;
    auto face = static_cast<FT_Face>(face_);
    if (!face) return nullptr;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is FreeType's missing glyph. Anything that loads as other than a BGRA colour bitmap
    // is refused as well, and the miss is cached as null so it is not looked up again.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        cache_[codePoint] = nullptr;
        return nullptr;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    // BGRA premultiplied bytes are cairo's ARGB32 words on a little-endian machine; cut to the
    // pixels that show.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < w; ++x) {
            // An alpha of 8 or less does not count as visible when cropping, so faint fringes do
            // not widen the box. Pixels inside the box are still copied whatever their alpha.
            if (row[x * 4 + 3] > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // No pixel passed the threshold, so right is still -1 and left is still w.
    if (right < left) {
        cache_[codePoint] = nullptr;
        return nullptr;
    }
    auto result = std::make_shared<EmojiBitmap>();
    result->width = right - left + 1;
    result->height = bottom - top + 1;
    result->pixels.resize(static_cast<std::size_t>(result->width) * result->height);
    for (int y = 0; y < result->height; ++y) {
        // The pitch is the byte length of a FreeType row and can exceed width * 4, so rows are
        // addressed through it.
        const unsigned char* row = bitmap.buffer + (y + top) * bitmap.pitch + left * 4;
        for (int x = 0; x < result->width; ++x) {
            const unsigned char* p = row + x * 4;
            // The bytes B, G, R, A become the word A<<24 | R<<16 | G<<8 | B, so the stored value
            // does not depend on host byte order.
            result->pixels[static_cast<std::size_t>(y) * result->width + x] =
                static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
                static_cast<std::uint32_t>(p[1]) << 8 | p[0];
        }
    }
    cache_[codePoint] = result;
    return result;
}

}  // namespace Brivel::content
