#pragma once

// Fixtures of the content tables' tests: captured log lines, the layout of a device profile
// for one scope, and object pictures put straight into a frame table.

#include "engine/base/CCLog.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/FrameTable.h"
#include "game/foundation/StringFormat.h"

#include <string>
#include <utility>
#include <vector>

namespace foundationtest {

// The text with every line feed preceded by a carriage return.
inline std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Every warning logged in the scope, as "tag: message".
class ScopedLogCapture {
public:
    ScopedLogCapture() {
        previous_ = engine2d::ccSetLogSink(
            [this](engine2d::LogLevel level, const char* tag, const char* message) {
                if (level >= engine2d::LogLevel::Warning) {
                    lines.push_back(std::string(tag) + ": " + message);
                }
            });
    }
    ~ScopedLogCapture() { engine2d::ccSetLogSink(std::move(previous_)); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<std::string> lines;

private:
    engine2d::LogSink previous_;
};

// A device profile's layout for the scope; the layout before it comes back after.
class ScopedLayout {
public:
    explicit ScopedLayout(void (*apply)())
        : metrics_(Brivel::gLayoutMetrics), design_(Brivel::gDesignSize),
          pixels_(Brivel::gDesignSizeInPixels), scale_(Brivel::gArtworkScale) {
        apply();
    }
    ~ScopedLayout() {
        Brivel::gLayoutMetrics = metrics_;
        Brivel::gDesignSize = design_;
        Brivel::gDesignSizeInPixels = pixels_;
        Brivel::gArtworkScale = scale_;
    }
    ScopedLayout(const ScopedLayout&) = delete;
    ScopedLayout& operator=(const ScopedLayout&) = delete;

private:
    Brivel::LayoutMetrics metrics_;
    engine2d::CCSize design_;
    engine2d::CCSize pixels_;
    float scale_;
};

// A picture of an object, its natural size in points.
struct Picture {
    std::string name;
    float width;
    float height;
};

// The pictures as the sets "P<pack>" and "P<pack>_1" of the table, side by side on one sheet
// of 256 pixels (pack 1) or 1024, so that their natural sizes are the given ones.
inline void addPictures(Brivel::FrameTable& table, int pack, const std::vector<Picture>& pictures) {
    const float side = pack == 1 ? 256.0f : 1024.0f;
    Brivel::FrameTable::ImageMap images;
    float x = 0.0f;
    for (const Picture& picture : pictures) {
        Brivel::ImageEntry entry;
        entry.textureFile = pack == 1 ? "tex/s_1.png" : Brivel::formatString("tex/%d_1.png", pack - 1);
        entry.sheetWidth = static_cast<int>(side);
        entry.sheetHeight = static_cast<int>(side);
        entry.frames.push_back(Brivel::FrameUV::fromEdges(x / side, (x + picture.width) / side,
                                                          1.0f - picture.height / side, 1.0f));
        x += picture.width;
        images.emplace(picture.name, entry);
    }
    table.setImageSet(Brivel::formatString("P%d", pack), images);
    table.setImageSet(Brivel::formatString("P%d_1", pack), images);
}

}  // namespace foundationtest
