#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine2d::platform {

class FontLibrary;

// Measures and draws text for the engine's images with FreeType: greyscale anti-aliased
// glyphs into premultiplied RGBA8. A font is the family a name asks for (else the system
// font), with the system font and the CJK font standing in, glyph by glyph, for characters
// it lacks. Main thread only.
class FontRasterizer {
public:
    enum class Align { Left, Centre, Right };
    struct Size {
        int width = 0;  // whole pixels, rounded up
        int height = 0;
    };
    struct Rect {
        int x = 0;  // pixels from the canvas's left edge
        int y = 0;  // pixels down from its top
        int width = 0;
        int height = 0;
    };
    struct Paint {
        float red = 1.0f;  // fill, 0-1
        float green = 1.0f;
        float blue = 1.0f;
        bool stroke = false;
        float strokeRed = 1.0f;  // 0-1
        float strokeGreen = 1.0f;
        float strokeBlue = 1.0f;
        float strokeSize = 0.0f;  // line width in pixels, centred on the outline
        bool shadow = false;      // black at a third opacity, under the text
        float shadowOffsetX = 0.0f;  // pixels, positive to the right
        float shadowOffsetY = 0.0f;  // pixels, positive upwards
        float shadowBlur = 0.0f;     // pixels
    };
    struct Canvas {
        unsigned char* pixels = nullptr;  // RGBA8 premultiplied, rows top to bottom
        int width = 0;
        int height = 0;
    };
    struct Font;  // faces in preference order and a pixel size; owned by the rasterizer

    static FontRasterizer& shared();

    FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;
    ~FontRasterizer();

    // The font for a name: the family is the name's last path component without its
    // extension; a ".ttf" name shipped with the content is registered first. Null when
    // neither that family nor the system font exists, or the size is not positive.
    Font* findFont(const std::string& name, int pixelSize);

    // One paragraph (no line feeds) wrapped inside maxWidth pixels, lines cut at maxHeight.
    Size measure(Font& font, std::string_view paragraph, std::int64_t maxWidth,
                 std::int64_t maxHeight);

    // Draws the text into rect, each line feed starting a paragraph, lines wrapped at the
    // rect's width and aligned within it, composited over the canvas. Pixels outside the
    // canvas are dropped.
    void draw(Font& font, std::string_view text, const Rect& rect, Align align,
              const Paint& paint, Canvas& canvas);

private:
    std::unique_ptr<FontLibrary> library_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine2d::platform
