#include "fuzz/SeedEncoders.h"

#include "engine/platform/sdl/ZipCrypto.h"

#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace brivelfuzz {
namespace {

void appendToSeed(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Seed*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void appendLittleEndian(Seed& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

Seed deflateWith(const Seed& data, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    Seed out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

Seed bytesOf(const std::string& text) { return Seed(text.begin(), text.end()); }

Seed samplePixels(int width, int height, int channels) {
    Seed pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const bool corner = c == 3 && x < width / 3 && y < height / 3;
                pixels.push_back(static_cast<unsigned char>(corner ? 0 : (x * 40 + y * 25 + c * 70)));
            }
        }
    }
    return pixels;
}

Seed encodePng(int width, int height, int colourType, int bitDepth, const Seed& rows,
               bool interlaced, bool withTransparency) {
    Seed out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToSeed, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[256];
        for (int i = 0; i < 256; ++i) {
            palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), 99};
        }
        png_set_PLTE(png, info, palette, 256);
    }
    if (withTransparency) {
        png_byte alphas[4] = {0, 64, 128, 255};
        png_color_16 key{};
        key.gray = 3;
        key.red = 1;
        png_set_tRNS(png, info, alphas, colourType == PNG_COLOR_TYPE_PALETTE ? 4 : 0, &key);
    }
    png_write_info(png, info);
    const std::size_t stride = png_get_rowbytes(png, info);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int row = 0; row < height; ++row) {
            png_write_row(png, const_cast<png_bytep>(rows.data() + std::size_t(row) * stride));
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Seed encodeTiff(int width, int height, int samplesPerPixel, int bitsPerSample, int compression,
                const Seed& samples) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("brivel-seed-" + std::to_string(getpid()) + ".tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 samplesPerPixel < 3 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    if (samplesPerPixel == 2 || samplesPerPixel == 4) {
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    const std::size_t stride = std::size_t(width) * samplesPerPixel * bitsPerSample / 8;
    for (int row = 0; row < height; ++row) {
        TIFFWriteScanline(tiff, const_cast<unsigned char*>(samples.data() + row * stride), row, 0);
    }
    TIFFClose(tiff);
    std::ifstream in(path, std::ios::binary);
    Seed out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return out;
}

Seed encodeWebp(int width, int height, const Seed& rgba, bool lossless) {
    std::uint8_t* output = nullptr;
    const std::size_t size =
        lossless ? WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output)
                 : WebPEncodeRGBA(rgba.data(), width, height, width * 4, 75, &output);
    Seed out(output, output + size);
    WebPFree(output);
    return out;
}

Seed zlibStream(const Seed& data) { return deflateWith(data, MAX_WBITS); }

Seed gzipStream(const Seed& data) { return deflateWith(data, MAX_WBITS + 16); }

Seed cczFile(const Seed& data) {
    Seed out = bytesOf("CCZ!");
    out.insert(out.end(), {0, 0, 0, 2, 0, 0, 0, 0});
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(length >> shift));
    const Seed stream = zlibStream(data);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

std::string base64(const Seed& data) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) |
                                    (i + 1 < data.size() ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                    (i + 2 < data.size() ? data[i + 2] : 0);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < data.size() ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kAlphabet[group & 63] : '=';
        if (out.size() % 77 == 76) out += '\n';
    }
    return out;
}

// Local headers with the data, then the central directory and its end record. Encrypted
// entries carry the 12-byte header whose last byte repeats the CRC's high byte.
Seed zipArchive(const std::vector<SeedEntry>& entries) {
    Seed zip;
    Seed directory;
    for (const SeedEntry& entry : entries) {
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size())));
        Seed body = entry.deflate ? deflateWith(entry.data, -MAX_WBITS) : entry.data;
        if (entry.password != nullptr) {
            Seed header = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, static_cast<unsigned char>(crc >> 24)};
            body.insert(body.begin(), header.begin(), header.end());
            engine2d::platform::ZipCrypto cipher(entry.password);
            for (unsigned char& byte : body) byte = cipher.encrypt(byte);
        }
        const auto fields = [&](Seed& out) {
            appendLittleEndian(out, 20, 2);
            appendLittleEndian(out, entry.password != nullptr ? 1 : 0, 2);
            appendLittleEndian(out, entry.deflate ? Z_DEFLATED : 0, 2);
            appendLittleEndian(out, 0, 2);
            appendLittleEndian(out, 0x21, 2);
            appendLittleEndian(out, crc, 4);
            appendLittleEndian(out, static_cast<std::uint32_t>(body.size()), 4);
            appendLittleEndian(out, static_cast<std::uint32_t>(entry.data.size()), 4);
            appendLittleEndian(out, static_cast<std::uint32_t>(entry.name.size()), 2);
            appendLittleEndian(out, 0, 2);
        };
        const auto offset = static_cast<std::uint32_t>(zip.size());
        appendLittleEndian(zip, 0x04034b50, 4);
        fields(zip);
        zip.insert(zip.end(), entry.name.begin(), entry.name.end());
        zip.insert(zip.end(), body.begin(), body.end());

        appendLittleEndian(directory, 0x02014b50, 4);
        appendLittleEndian(directory, 20, 2);
        fields(directory);
        appendLittleEndian(directory, 0, 2);
        appendLittleEndian(directory, 0, 2);
        appendLittleEndian(directory, 0, 2);
        appendLittleEndian(directory, 0, 4);
        appendLittleEndian(directory, offset, 4);
        directory.insert(directory.end(), entry.name.begin(), entry.name.end());
    }
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    appendLittleEndian(zip, 0x06054b50, 4);
    appendLittleEndian(zip, 0, 4);
    appendLittleEndian(zip, static_cast<std::uint32_t>(entries.size()), 2);
    appendLittleEndian(zip, static_cast<std::uint32_t>(entries.size()), 2);
    appendLittleEndian(zip, static_cast<std::uint32_t>(directory.size()), 4);
    appendLittleEndian(zip, directoryOffset, 4);
    appendLittleEndian(zip, 0, 2);
    return zip;
}

}  // namespace brivelfuzz
