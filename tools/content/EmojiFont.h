#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Brivel::content {

// One emoji as premultiplied ARGB32 pixels (cairo's layout), cut to its visible pixels.
struct EmojiBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The colour emoji font read through FreeType. Glyphs are rendered once and shared; safe from
// any thread.
class EmojiFont {
public:
    static EmojiFont& shared();

    // False, with one log line, when the font cannot be opened.
    bool open(const std::string& path);
    // Null when the font has no glyph for the code point.
    std::shared_ptr<const EmojiBitmap> glyph(char32_t codePoint);

    ~EmojiFont();

private:
    EmojiFont() = default;

    std::mutex mutex_;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    std::map<char32_t, std::shared_ptr<const EmojiBitmap>> cache_;
};

}  // namespace Brivel::content
