/*
 * Reads resources through the engine's shared file utilities and splits text into lines.
 * readResourceFile copies the engine's buffer into one a byte longer that ends in zero, and
 * readResourceText builds a string from it. splitLines returns views into the caller's text, which
 * must outlive them.
 */
#include "game/foundation/ResourceFiles.h"

#include "engine/platform/sdl/CCFileUtils.h"

#include <cstring>

namespace Brivel {

std::unique_ptr<unsigned char[]> readResourceFile(const char* name, const char* mode,
                                                  unsigned long* size) {
    unsigned long count = 0;
    std::unique_ptr<unsigned char[]> data(
        engine2d::CCFileUtils::sharedFileUtils()->getFileData(name, mode, &count));
    if (size != nullptr) *size = count;
    if (count == 0) return nullptr;
    // The extra zero lets the copy be read as a C string.
    std::unique_ptr<unsigned char[]> text(new unsigned char[count + 1]);
    std::memcpy(text.get(), data.get(), count);
    text[count] = '\0';
    return text;
}

std::string readResourceText(const char* name) {
    unsigned long size = 0;
    const auto data = readResourceFile(name, "rb", &size);
    return data ? std::string(reinterpret_cast<const char*>(data.get()), size) : std::string();
}

std::string fullResourcePath(const char* name) {
    return engine2d::CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // For text a\r\nb\n this gives a and b: after the last line feed, start equals the size,
        // so no empty line follows, while a\n\nb keeps its empty middle line.
        start = end + 1;
    }
    return lines;
}

}  // namespace Brivel
