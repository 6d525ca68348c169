#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine2d {

// How CCImage measures and draws text: greyscale anti-aliased glyphs into premultiplied
// RGBA8. The platform's font rasterizer implements it and installs how to reach the shared
// one, which is made on first use. Main thread only.
class TextRasterizer {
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
    struct Font;  // defined and owned by the implementation

    using Provider = TextRasterizer* (*)();

    // Called by the platform layer at start-up; null removes the rasterizer. Returns the one
    // installed before.
    static Provider install(Provider provider);
    static TextRasterizer* shared();  // null when none is installed

    virtual ~TextRasterizer() = default;

    // The font for a name (else the system font); null when there is none or the size is
    // not positive.
    virtual Font* findFont(const std::string& name, int pixelSize) = 0;
    // One paragraph (no line feeds) wrapped inside maxWidth pixels, lines cut at maxHeight.
    virtual Size measure(Font& font, std::string_view paragraph, std::int64_t maxWidth,
                         std::int64_t maxHeight) = 0;
    // Draws the text into rect, each line feed starting a paragraph, lines wrapped at the
    // rect's width and aligned within it, composited over the canvas. Pixels outside the
    // canvas are dropped.
    virtual void draw(Font& font, std::string_view text, const Rect& rect, Align align,
                      const Paint& paint, Canvas& canvas) = 0;
};

}  // namespace engine2d
