#pragma once

#include "engine/graphics/TextRasterizer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine2d::platform {

class FontLibrary;

// The engine's text rasterizer over FreeType. A font is the family a name asks for (else
// the system font), with the system font and the CJK font standing in, glyph by glyph, for
// characters it lacks. Main thread only.
class FontRasterizer : public TextRasterizer {
public:
    static FontRasterizer& shared();

    FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;
    ~FontRasterizer() override;

    // The family is the name's last path component without its extension; a ".ttf" name
    // shipped with the content is registered first.
    Font* findFont(const std::string& name, int pixelSize) override;
    Size measure(Font& font, std::string_view paragraph, std::int64_t maxWidth,
                 std::int64_t maxHeight) override;
    void draw(Font& font, std::string_view text, const Rect& rect, Align align,
              const Paint& paint, Canvas& canvas) override;

private:
    std::unique_ptr<FontLibrary> library_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine2d::platform
