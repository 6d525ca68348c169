/*
 * Wraps the installed image codec in one that remembers each successful decode. Every request goes
 * through decodeOnce, which tries the pictures kept in memory, then a memo file left by an earlier
 * process, and only then the wrapped codec, whose result it keeps in memory and in a file. Kept
 * pictures live in a multimap keyed by a hash of the input bytes and guarded by a mutex, and the
 * wrapped codec sits in an atomic pointer, so decodes may run on any thread.
 */
#include "tests/support/DecodedImageMemo.h"

#include "engine/graphics/DecodedImage.h"
#include "engine/graphics/ImageCodec.h"
#include "tests/support/MemoFiles.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace testsupport {
namespace {

using engine2d::DecodedImage;
using engine2d::ImageCodec;

class MemoizingCodec final : public ImageCodec {
public:
    void wrap(ImageCodec* inner) { inner_.store(inner); }

    bool decode(const unsigned char* data, std::size_t length, DecodedImage& out) override {
        return decodeOnce(Format::kByContents, data, length, out);
    }
    bool decodeWebp(const unsigned char* data, std::size_t length, DecodedImage& out) override {
        return decodeOnce(Format::kWebp, data, length, out);
    }

private:
    enum class Format { kByContents, kWebp };
    struct Picture {
        Format format;
        std::string bytes;
        std::uint32_t width;
        std::uint32_t height;
        bool premultiplied;
        std::unique_ptr<unsigned char[]> pixels;
    };

    bool decodeOnce(Format format, const unsigned char* data, std::size_t length, DecodedImage& out) {
        const std::string_view bytes(reinterpret_cast<const char*>(data), length);
        // Two inputs can share a hash, so copyKept also compares the format and the bytes
        // themselves.
        const std::size_t key = std::hash<std::string_view>{}(bytes);
        if (copyKept(key, format, bytes, out)) return true;
        const std::string file = fileKey(key, format, length);
        // A picture read from a file is put in memory first and then copied out by copyKept, so
        // the caller's pixel limit applies to it as to any kept picture.
        if (keepFromFile(file, key, format, bytes) && copyKept(key, format, bytes, out)) return true;
        ImageCodec* inner = inner_.load();
        const bool decoded = format == Format::kWebp ? inner->decodeWebp(data, length, out)
                                                     : inner->decode(data, length, out);
        // A failed decode is neither kept nor written, so the same bytes reach the wrapped codec
        // again on the next request.
        if (decoded) {
            keep(key, format, bytes, out);
            writeMemoFile(file, fileOf(out));
        }
        return decoded;
    }

    // The file of a picture: its sides, whether premultiplied, its pixels.
    struct FileHeader {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t premultiplied;
    };
    static std::string fileKey(std::size_t key, Format format, std::size_t length) {
        return "picture-" + std::to_string(static_cast<int>(format)) + "-" + std::to_string(length) + "-" +
               std::to_string(key);
    }
    // Layout: the three-word header copied in native byte order, then exactly byteCount() bytes of
    // pixels; keepFromFile reads it back the same way.
    static std::string fileOf(const DecodedImage& image) {
        const FileHeader header{image.width, image.height, image.premultiplied ? 1u : 0u};
        std::string file(sizeof header + image.byteCount(), '\0');
        std::memcpy(file.data(), &header, sizeof header);
        std::memcpy(file.data() + sizeof header, image.pixels.get(), image.byteCount());
        return file;
    }
    // Keeps the picture a process before this one decoded from the same bytes; false when none did.
    bool keepFromFile(const std::string& file, std::size_t key, Format format, std::string_view bytes) {
        const std::optional<std::string> kept = readMemoFile(file);
        FileHeader header{};
        if (!kept || kept->size() < sizeof header) return false;
        std::memcpy(&header, kept->data(), sizeof header);
        DecodedImage image;
        // The limit is set to the file's own size so allocate accepts it; a file whose length
        // differs from header plus pixels is refused.
        image.maxPixels = std::size_t{header.width} * header.height;
        if (!image.allocate(header.width, header.height) || kept->size() != sizeof header + image.byteCount()) {
            return false;
        }
        std::memcpy(image.pixels.get(), kept->data() + sizeof header, image.byteCount());
        image.premultiplied = header.premultiplied != 0;
        keep(key, format, bytes, image);
        return true;
    }

    bool copyKept(std::size_t key, Format format, std::string_view bytes, DecodedImage& out) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Every entry with this hash is walked; a match returns at once, and a mismatch in format
        // or bytes moves on to the next.
        const auto [first, last] = kept_.equal_range(key);
        for (auto entry = first; entry != last; ++entry) {
            const Picture& picture = *entry->second;
            if (picture.format != format || picture.bytes != bytes) continue;
            // Beyond what the request allows: the decoder refuses it in its own words.
            if (std::size_t{picture.width} * picture.height > out.maxPixels) return false;
            if (!out.allocate(picture.width, picture.height)) return false;
            std::memcpy(out.pixels.get(), picture.pixels.get(), out.byteCount());
            out.premultiplied = picture.premultiplied;
            return true;
        }
        return false;
    }

    // Copies the input bytes and pixels before locking, so the mutex is held only for the
    // insertion; two threads decoding the same bytes at once may each add an entry.
    void keep(std::size_t key, Format format, std::string_view bytes, const DecodedImage& image) {
        auto picture = std::make_unique<Picture>(
            Picture{format, std::string(bytes), image.width, image.height, image.premultiplied,
                    std::make_unique<unsigned char[]>(image.byteCount())});
        std::memcpy(picture->pixels.get(), image.pixels.get(), image.byteCount());
        const std::lock_guard<std::mutex> lock(mutex_);
        kept_.emplace(key, std::move(picture));
    }

    std::atomic<ImageCodec*> inner_{nullptr};
    std::mutex mutex_;
    std::unordered_multimap<std::size_t, std::unique_ptr<Picture>> kept_;
};

}  // namespace

void memoizeDecodedImages() {
    static MemoizingCodec memo;
    ImageCodec* installed = ImageCodec::installed();
    // The static codec lasts for the program: a launch that installed a fresh platform codec gets
    // it rewrapped here, while the pictures already kept stay.
    if (installed == nullptr || installed == &memo) return;
    memo.wrap(installed);
    ImageCodec::install(&memo);
}

}  // namespace testsupport
