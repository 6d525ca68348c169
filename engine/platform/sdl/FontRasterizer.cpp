/*
 * Rasterizes text with FreeType. findFont builds and caches a Font for each name and pixel size;
 * its face list holds the requested family first, then the system and CJK faces. measure and draw
 * lay paragraphs out with TextLayout over those faces. draw splits the text at newlines, aligns
 * each laid-out line inside the rectangle, and renders its glyphs into a fill coverage mask and,
 * when stroking, a stroke mask of canvas size. After all lines are rendered, the masks are
 * composited once onto the premultiplied RGBA canvas, stroke over fill, over an optional blurred
 * and offset black shadow.
 */
#include "engine/platform/sdl/FontRasterizer.h"

#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/TextLayout.h"

#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

namespace engine2d {

struct TextRasterizer::Font {
    std::vector<FT_Face> faces;  // the named face first, then the fallbacks
    // Size in pixels that setSize applies to every face before each measure or draw.
    int pixelSize;
};

}  // namespace engine2d

namespace engine2d::platform {

namespace {

// A fully covered shadow pixel reaches one third alpha; the shadow is black, so it only darkens.
constexpr float kShadowOpacity = 1.0f / 3.0f;

// Case-insensitive, so "Title.TTF" also counts as a content font.
bool endsWithTtf(const std::string& name) {
    if (name.size() < 4) return false;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".ttf";
}

// Every Font includes the system face when one exists, so faces are shared between fonts of
// different sizes. The size must be set again before each use.
void setSize(const FontRasterizer::Font& font) {
    for (FT_Face face : font.faces) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.pixelSize));
    }
}

// Floor division of 26.6 pixels, for positions that may be left of the canvas.
int floorPixels(FT_Pos position) {
    // Plain division truncates toward zero. For -1 this gives -((1+63)/64) = -1, and for -65 it
    // gives -(128/64) = -2, so a partly covered pixel on the left still counts.
    return static_cast<int>(position >= 0 ? position / 64 : -((-position + 63) / 64));
}

// Coverage of one paint (fill or stroke), one byte per canvas pixel, with the box of the
// pixels any glyph covered.
class CoverageMask {
public:
    CoverageMask(int width, int height)
        : width_(width), height_(height), values_(std::size_t(width) * height, 0) {}

    void add(const FT_Bitmap& bitmap, int left, int top) {
        // Only 8-bit grey bitmaps are read; FT_RENDER_MODE_NORMAL produces these.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
        const int rows = static_cast<int>(bitmap.rows);
        const int columns = static_cast<int>(bitmap.width);
        for (int row = 0; row < rows; ++row) {
            const int y = top + row;
            // Rows and columns that fall outside the canvas are clipped one pixel at a time.
            if (y < 0 || y >= height_) continue;
            // A negative pitch means the rows are stored bottom-up, so row 0 is read from the end
            // of the buffer.
            const unsigned char* source =
                bitmap.pitch >= 0 ? bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch
                                  : bitmap.buffer + std::ptrdiff_t(rows - 1 - row) * -bitmap.pitch;
            for (int column = 0; column < columns; ++column) {
                const int x = left + column;
                if (x < 0 || x >= width_ || source[column] == 0) continue;
                unsigned char& value = values_[std::size_t(y) * width_ + x];
                // Overlapping glyphs keep the larger coverage instead of adding up, so a value
                // never passes 255.
                value = std::max(value, source[column]);
                box_.include(x, y);
            }
        }
    }

    float at(std::size_t index) const { return values_[index] / 255.0f; }
    unsigned char byteAt(std::size_t index) const { return values_[index]; }

    // Columns [left, right) and rows [top, bottom) holding every covered pixel; empty when none.
    struct Box {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // A default Box is empty, so the first include seeds it from a single pixel.
        bool empty() const { return right <= left || bottom <= top; }
        void include(int x, int y) {
            if (empty()) {
                *this = Box{x, y, x + 1, y + 1};
                return;
            }
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
        // Union that ignores an empty side, so a mask with no coverage adds nothing to the box.
        Box united(const Box& other) const {
            if (empty()) return other;
            if (other.empty()) return *this;
            return Box{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                       std::max(bottom, other.bottom)};
        }
    };
    const Box& box() const { return box_; }

private:
    int width_;
    int height_;
    std::vector<unsigned char> values_;
    Box box_;
};

struct StrokerCloser {
    void operator()(FT_Stroker stroker) const { FT_Stroker_Done(stroker); }
};
using StrokerPtr = std::unique_ptr<std::remove_pointer_t<FT_Stroker>, StrokerCloser>;

// Separable Gaussian, sigma = half the blur; edges fade into transparency.
std::vector<float> blurred(const std::vector<float>& alpha, int width, int height, float blur) {
    // Wider than the canvas blurs no differently, so the kernel is kept within it.
    const float sigma = std::min(blur / 2.0f, float(std::max(width, height)));
    // Written as a negated comparison so that a NaN blur also returns the mask unblurred.
    if (!(sigma >= 0.1f)) return alpha;  // also NaN
    // Three sigma on each side. A blur of 4 gives sigma 2, radius 6 and a 13-tap kernel.
    const int radius = static_cast<int>(std::ceil(sigma * 3.0f));
    std::vector<float> kernel(std::size_t(radius) * 2 + 1);
    float total = 0.0f;
    for (int k = -radius; k <= radius; ++k) {
        kernel[k + radius] = std::exp(-(k * k) / (2.0f * sigma * sigma));
        total += kernel[k + radius];
    }
    // Normalised to sum to 1, so a flat interior is unchanged. Samples beyond the canvas are
    // skipped without renormalising, which is what fades the edges.
    for (float& weight : kernel) weight /= total;

    // Horizontal pass into `across`, then vertical pass into `result`; together they equal the 2D
    // kernel.
    std::vector<float> across(alpha.size(), 0.0f);
    std::vector<float> result(alpha.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = x + k;
                if (sx >= 0 && sx < width)
                    sum += kernel[k + radius] * alpha[std::size_t(y) * width + sx];
            }
            across[std::size_t(y) * width + x] = sum;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                const int sy = y + k;
                if (sy >= 0 && sy < height)
                    sum += kernel[k + radius] * across[std::size_t(sy) * width + x];
            }
            result[std::size_t(y) * width + x] = sum;
        }
    }
    return result;
}

// A shadow offset in whole pixels, limited to the canvas so that any value is safe.
int shiftPixels(float offset, int side) {
    if (std::isnan(offset)) return 0;
    // Clamping to the side length before lround keeps huge or infinite offsets within int range.
    return static_cast<int>(std::lround(std::clamp(offset, -float(side), float(side))));
}

unsigned char toByte(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Each '\n' ends a paragraph. "a\nb\n" yields "a", "b" and "", and empty text yields one empty
// paragraph.
std::vector<std::string_view> paragraphsOf(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         end = text.find('\n', start)) {
        paragraphs.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    paragraphs.push_back(text.substr(start));
    return paragraphs;
}

// Renders each glyph of a line into the fill mask, and its stroked outline into the stroke
// mask when there is a stroker. baseline: canvas row; originX: canvas column of the line.
void rasteriseLine(const TextLayout::Line& line, int originX, int baseline, FT_Stroker stroker,
                   CoverageMask& fill, CoverageMask& stroke) {
    for (const TextLayout::Glyph& glyph : line.glyphs) {
        const int penX = originX + floorPixels(glyph.x);
        // NO_BITMAP forces outline loading, so embedded bitmaps never reach the stroker.
        if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
            continue;
        }
        FT_GlyphSlot slot = glyph.face->glyph;
        FT_Glyph outline = nullptr;
        // The outline is copied for stroking before FT_Render_Glyph turns the slot into a bitmap.
        // After that, the slot no longer holds an outline.
        if (stroker != nullptr && FT_Get_Glyph(slot, &outline) == 0) {
            // Both calls replace `outline` in place (destroy = 1), so the single FT_Done_Glyph
            // below frees whatever it holds at that point.
            if (FT_Glyph_Stroke(&outline, stroker, 1) == 0 &&
                FT_Glyph_To_Bitmap(&outline, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(outline);
                stroke.add(bitmap->bitmap, penX + bitmap->left, baseline - bitmap->top);
            }
            FT_Done_Glyph(outline);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            // bitmap_top counts upward from the baseline, so the first bitmap row goes at baseline
            // - top.
            fill.add(slot->bitmap, penX + slot->bitmap_left, baseline - slot->bitmap_top);
        }
    }
}

// One pixel of the text layer (stroke over fill), with `under` of the shadow beneath it, over
// the canvas pixel.
void paintPixel(const FontRasterizer::Paint& paint, float strokeAlpha, float fillCoverage, bool shadowed,
                float under, unsigned char* pixel) {
    // Fill shows only where the stroke leaves room. Full stroke coverage hides the fill
    // completely.
    const float fillAlpha = fillCoverage * (1.0f - strokeAlpha);
    float alpha = strokeAlpha + fillCoverage * (1.0f - strokeAlpha);
    const float red = paint.strokeRed * strokeAlpha + paint.red * fillAlpha;
    const float green = paint.strokeGreen * strokeAlpha + paint.green * fillAlpha;
    const float blue = paint.strokeBlue * strokeAlpha + paint.blue * fillAlpha;
    // The shadow sits under the text layer, so it adds only to the alpha the layer leaves
    // uncovered.
    if (shadowed) alpha += under * kShadowOpacity * (1.0f - alpha);  // black adds no colour
    if (alpha <= 0.0f) return;
    // Premultiplied source-over: the existing pixel keeps the share (1 - alpha).
    const float keep = 1.0f - alpha;
    pixel[0] = toByte(red + pixel[0] / 255.0f * keep);
    pixel[1] = toByte(green + pixel[1] / 255.0f * keep);
    pixel[2] = toByte(blue + pixel[2] / 255.0f * keep);
    pixel[3] = toByte(alpha + pixel[3] / 255.0f * keep);
}

// The text layer without a shadow: only the covered box can change, and a fill-only pixel over
// a clear one is one of 256 values, worked out once.
void compositeText(const FontRasterizer::Paint& paint, const CoverageMask& fill, const CoverageMask& stroke,
                   FontRasterizer::Canvas& canvas) {
    // The stroke mask has zero size when paint.stroke is false, so its box is not used then.
    const CoverageMask::Box box = paint.stroke ? fill.box().united(stroke.box()) : fill.box();
    if (box.empty()) return;
    // Over a clear pixel the result depends only on the fill byte, so the 255 possible results are
    // computed once.
    std::array<std::array<unsigned char, 4>, 256> clearPixel{};
    for (int coverage = 1; coverage < 256; ++coverage) {
        paintPixel(paint, 0.0f, coverage / 255.0f, false, 0.0f, clearPixel[coverage].data());
    }
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const std::size_t i = std::size_t(y) * canvas.width + x;
            unsigned char* pixel = canvas.pixels + i * 4;
            // Reading the zero-sized stroke mask is avoided when there is no stroke.
            const unsigned char strokeByte = paint.stroke ? stroke.byteAt(i) : 0;
            const unsigned char fillByte = fill.byteAt(i);
            if (strokeByte == 0 && fillByte == 0) continue;
            // With no stroke and a transparent destination, the table entry equals what paintPixel
            // would write.
            if (strokeByte == 0 && (pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0) {
                std::copy_n(clearPixel[fillByte].data(), 4, pixel);
                continue;
            }
            paintPixel(paint, paint.stroke ? stroke.at(i) : 0.0f, fill.at(i), false, 0.0f, pixel);
        }
    }
}

// Paints the text layer (stroke over fill) and its shadow under it, over the canvas.
void composite(const FontRasterizer::Paint& paint, const CoverageMask& fill,
               const CoverageMask& stroke, FontRasterizer::Canvas& canvas) {
    if (!paint.shadow) {
        compositeText(paint, fill, stroke, canvas);
        return;
    }
    // Blur and offset spread the shadow beyond the glyph box, so this path walks the whole canvas.
    const std::size_t count = std::size_t(canvas.width) * canvas.height;
    std::vector<float> layerAlpha(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float strokeAlpha = paint.stroke ? stroke.at(i) : 0.0f;
        layerAlpha[i] = strokeAlpha + fill.at(i) * (1.0f - strokeAlpha);
    }
    const std::vector<float> shadowAlpha = blurred(layerAlpha, canvas.width, canvas.height, paint.shadowBlur);
    const int shadowX = shiftPixels(paint.shadowOffsetX, canvas.width);
    // Negated because canvas rows grow downward: a positive offset Y moves the shadow up.
    const int shadowY = -shiftPixels(paint.shadowOffsetY, canvas.height);

    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const std::size_t i = std::size_t(y) * canvas.width + x;
            const int sx = x - shadowX;
            const int sy = y - shadowY;
            // Pixels whose source lies off the canvas get no shadow.
            const bool shadowed = sx >= 0 && sx < canvas.width && sy >= 0 && sy < canvas.height;
            const float under = shadowed ? shadowAlpha[std::size_t(sy) * canvas.width + sx] : 0.0f;
            paintPixel(paint, paint.stroke ? stroke.at(i) : 0.0f, fill.at(i), shadowed, under,
                       canvas.pixels + i * 4);
        }
    }
}

}  // namespace

FontRasterizer& FontRasterizer::shared() {
    // Function-local static: built on first call and shared afterwards.
    static FontRasterizer rasterizer;
    return rasterizer;
}

FontRasterizer::FontRasterizer() : library_(std::make_unique<FontLibrary>()) {}

FontRasterizer::~FontRasterizer() = default;

FontRasterizer::Font* FontRasterizer::findFont(const std::string& name, int pixelSize) {
    if (pixelSize <= 0) return nullptr;
    // operator[] inserts an empty entry. A lookup that later fails leaves it empty, so the next
    // call tries again.
    auto& slot = fonts_[{name, pixelSize}];
    if (slot) return slot.get();

    if (endsWithTtf(name)) library_->registerContentFont(name);
    FT_Face primary = library_->findFamily(FontLibrary::familyOfFontName(name));
    FT_Face system = library_->systemFace();
    // An unknown family falls back to the system face. With no system face either, there is no
    // font.
    if (primary == nullptr) primary = system;
    if (primary == nullptr) return nullptr;

    auto font = std::make_unique<Font>();
    font->pixelSize = pixelSize;
    // Order sets glyph fallback priority. When the primary already is the system face, the
    // duplicate is skipped.
    for (FT_Face face : {primary, system, library_->cjkFace()}) {
        if (face != nullptr &&
            std::find(font->faces.begin(), font->faces.end(), face) == font->faces.end()) {
            font->faces.push_back(face);
        }
    }
    if (FT_Set_Pixel_Sizes(primary, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
    slot = std::move(font);
    return slot.get();
}

FontRasterizer::Size FontRasterizer::measure(Font& font, std::string_view paragraph,
                                             std::int64_t maxWidth, std::int64_t maxHeight) {
    setSize(font);
    Size size;
    for (const TextLayout::Line& line :
         TextLayout(font.faces).layout(paragraph, maxWidth, maxHeight)) {
        size.width = std::max(size.width, line.pixelWidth());
        size.height += line.height();
    }
    return size;
}

void FontRasterizer::draw(Font& font, std::string_view text, const Rect& rect, Align align,
                          const Paint& requested, Canvas& canvas) {
    // Nothing is drawn without pixels or with a zero-sized canvas.
    if (canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0) return;
    // Colours outside 0-1 would break the premultiplied invariant (colour <= alpha).
    Paint paint = requested;
    for (float* channel : {&paint.red, &paint.green, &paint.blue, &paint.strokeRed,
                           &paint.strokeGreen, &paint.strokeBlue}) {
        *channel = std::isnan(*channel) ? 0.0f : std::clamp(*channel, 0.0f, 1.0f);
    }
    setSize(font);
    CoverageMask fill(canvas.width, canvas.height);
    // Without stroking, the stroke mask holds no pixels at all.
    CoverageMask stroke(paint.stroke ? canvas.width : 0, paint.stroke ? canvas.height : 0);
    StrokerPtr stroker;
    // A stroke of size 0 or less creates no stroker. The stroke mask then stays zero, and the fill
    // alone shows.
    if (paint.stroke && paint.strokeSize > 0.0f) {
        FT_Stroker raw = nullptr;
        if (FT_Stroker_New(library_->library(), &raw) == 0) {
            stroker.reset(raw);
            const float limit = float(std::max(canvas.width, canvas.height));
            // FT_Stroker_Set takes a radius in 26.6 units, so ×32 is half the stroke size. A size
            // of 4 gives 128, which is 2 pixels on each side.
            FT_Stroker_Set(raw, std::lround(std::min(paint.strokeSize, limit) * 32.0f),
                           FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        }
    }

    const TextLayout layout(font.faces);
    // Lines from all paragraphs stack downward from rect.y, each advancing by its own height.
    int top = rect.y;
    for (std::string_view paragraph : paragraphsOf(text)) {
        for (const TextLayout::Line& line : layout.layout(paragraph, rect.width, rect.height)) {
            // Free space in 26.6 units. A 100-pixel rect and a 60-pixel line give 6400 - 3840 =
            // 2560, so centring shifts by 1280, which is 20 pixels.
            const FT_Pos room = FT_Pos{rect.width} * 64 - line.width;
            const FT_Pos shift = align == Align::Left     ? 0
                                 : align == Align::Centre ? room / 2
                                                          : room;
            const int originX = floorPixels(FT_Pos{rect.x} * 64 + shift);
            rasteriseLine(line, originX, top + line.ascent, stroker.get(), fill, stroke);
            top += line.height();
        }
    }
    // Compositing happens once after every line, so coverage from overlapping lines merges in the
    // masks first.
    composite(paint, fill, stroke, canvas);
}

}  // namespace engine2d::platform
