#pragma once

#include "tools/content/Colour.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Brivel::content {

// A transparent ARGB picture with the drawing helpers the painters share. Coordinates are
// pixels from the top-left corner.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Paths (replace the current path).
    void roundedRect(double x, double y, double w, double h, double radius);
    void starPath(double cx, double cy, double outer, double inner, int points, double turn = 0);
    void circle(double cx, double cy, double radius);

    // Fills of the current path; the path is kept for a following stroke.
    void fill(const Colour& colour, double alpha = 1);
    void fillVertical(const Colour& top, const Colour& bottom, double y0, double y1, double alpha = 1);
    void fillRadial(const Colour& inner, double innerAlpha, const Colour& outer, double outerAlpha,
                    double cx, double cy, double radius);
    void stroke(const Colour& colour, double lineWidth, double alpha = 1);

    // A soft glow of a colour around the centre, fading out at radius.
    void glow(double cx, double cy, double radius, const Colour& colour, double alpha);
    // Text centred on (cx, cy), shrunk to maxWidth when wider; an outline when outlineWidth > 0.
    void text(const std::string& text, double cx, double cy, double size, const Colour& fill,
              const Colour& outline, double outlineWidth, double maxWidth = 0);
    // An emoji scaled to fit the box and centred in it; false when the font lacks it.
    bool emoji(char32_t codePoint, double x, double y, double w, double h, double alpha = 1);
    // Another canvas drawn into the box.
    void drawCanvas(const Canvas& other, double x, double y, double w, double h, double alpha = 1);

    // Frees the font caches that text drawing fills (cairo's and fontconfig's); call once no
    // canvas is left.
    static void releaseSharedCaches();

    // Straight (not premultiplied) RGBA bytes, rows top to bottom.
    std::vector<std::uint8_t> rgba() const;
    // True when any pixel shows.
    bool hasInk() const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace Brivel::content
