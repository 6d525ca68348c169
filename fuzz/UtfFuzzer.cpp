#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/core/ccUTF8.h"
#include "engine/platform/sdl/FontRasterizer.h"

#include <memory>
#include <string>
#include <vector>

namespace brivelfuzz {
namespace {

using engine2d::platform::FontRasterizer;

// UTF-8 of any bytes into UTF-16 and through the helpers that work on it.
void convert(const std::string& text, int maxBytes) {
    int units = -1;
    const std::unique_ptr<unsigned short[]> utf16(
        engine2d::ccUtf8ToUtf16(text.c_str(), maxBytes, &units));
    if (utf16 == nullptr || units < 0 ||
        units != engine2d::ccUtf8Length(text.c_str(), maxBytes) ||
        engine2d::ccUtf16Length(utf16.get()) > units) {
        __builtin_trap();
    }
    std::vector<unsigned short> vector = engine2d::ccUtf16ToVector(utf16.get());
    engine2d::ccUtf16LastIndexNotChar(vector, ' ');
    engine2d::ccTrimTrailingUnicodeSpaces(vector);
}

}  // namespace

// The bytes as UTF-8 (whole, and up to the first NUL), as UTF-16 units, and laid out as a
// paragraph in the system font.
int fuzzUtf(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    const std::string text = inputText(data, size);
    convert(text, static_cast<int>(text.size()));
    convert(text, -1);

    std::vector<unsigned short> units(size / 2 + 1, 0);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units[i / 2] = static_cast<unsigned short>(data[i] | (data[i + 1] << 8));
    }
    std::vector<unsigned short> vector = engine2d::ccUtf16ToVector(units.data());
    engine2d::ccTrimTrailingUnicodeSpaces(vector);

    FontRasterizer& rasterizer = FontRasterizer::shared();
    if (FontRasterizer::Font* font = rasterizer.findFont("", 12)) {
        rasterizer.measure(*font, text, 200, 0);
    }
    return 0;
}

}  // namespace brivelfuzz
