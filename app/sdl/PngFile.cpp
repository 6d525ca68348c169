/*
 * Turns a bottom-up RGBA buffer into a PNG file. writePngFile checks the size, builds top-down RGB
 * rows and opens the file, and writeRows then drives libpng through the header, the rows and the
 * end. libpng's errors longjmp back into writeRows, which then returns false, and its warnings are
 * dropped. PngWriter frees libpng's structures when writePngFile returns, and the file's closing
 * is checked, so a failed flush also counts as a failed write.
 */
#include "app/sdl/PngFile.h"

#include "engine/base/CCLog.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace app {
namespace {

// Closes the file when writePngFile returns early, before the PNG is written.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng prints and aborts by default; errors jump back to writeRows instead, which reports.
void jumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// Owns libpng's write structures.
class PngWriter {
public:
    PngWriter() {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
    }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }

    bool ready() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

bool writeRows(PngWriter& writer, std::FILE* file, int width, int height,
               const std::vector<png_byte>& rows) {
    // libpng reports errors by longjmp; nothing with a destructor lives in this frame.
    if (setjmp(png_jmpbuf(writer.png())) != 0) return false;
    png_init_io(writer.png(), file);
    png_set_IHDR(writer.png(), writer.info(), static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png(), writer.info());
    // Three bytes per pixel, since alpha was dropped.
    const auto stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        png_write_row(writer.png(), rows.data() + static_cast<std::size_t>(y) * stride);
    }
    png_write_end(writer.png(), nullptr);
    return true;
}

}  // namespace

bool writePngFile(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgbaBottomUp) {
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The buffer must hold exactly four bytes per pixel: 2 x 2 pixels need 16 bytes, and any other
    // size is refused.
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() != pixels * 4) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "screenshot", "no picture to write");
        return false;
    }
    // Top row first, without alpha.
    std::vector<png_byte> rows(pixels * 3);
    for (int y = 0; y < height; ++y) {
        // Output row y takes input row height - 1 - y: with height 2 and width 2, output row 0
        // reads from byte 8 of the buffer.
        const std::uint8_t* source =
            rgbaBottomUp.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        png_byte* target = rows.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            target[x * 3 + 0] = source[x * 4 + 0];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }

    // Cleared so that the later message reports an errno set by this write rather than an older
    // one.
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (file == nullptr) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "screenshot", "cannot write '%s': %s", path.c_str(),
                        std::strerror(errno));
        return false;
    }
    PngWriter writer;
    bool written = writer.ready() && writeRows(writer, file.get(), width, height, rows);
    // Released before closing so that fclose's own result is checked; data still buffered can fail
    // to write only here.
    if (std::fclose(file.release()) != 0) written = false;
    if (!written) {
        // Saved before logging, which could change errno; zero means libpng failed without a
        // system error.
        const int error = errno;
        engine2d::ccLog(engine2d::LogLevel::Warning, "screenshot", "cannot write '%s': %s",
                        path.c_str(), error != 0 ? std::strerror(error) : "write error");
    }
    return written;
}

}  // namespace app
