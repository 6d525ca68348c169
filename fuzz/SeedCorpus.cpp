// Sections: image and sound files; text formats; the corpus and its files.
#include "fuzz/SeedCorpus.h"

#include "fuzz/SeedEncoders.h"
#include "fuzz/SeedGameFiles.h"
#include "fuzz/SeedPropertyLists.h"
#include "fuzz/SeedSavedRounds.h"

#include <png.h>
#include <tiffio.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace brivelfuzz {
namespace {

// Writes the lowest byte first; for example 0x0102 with bytes 2 becomes 02 01, and asking for
// fewer bytes than the value needs drops its high part.
void appendLittleEndian(Seed& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A version 2 PVR of a 4x4 level and its smaller mipmaps.
Seed pvrVersion2(std::uint32_t pixelType, std::uint32_t bitsPerPixel, std::uint32_t alphaMask) {
    Seed levels;
    // Side runs 4, 2, 1, then integer division gives 0 and ends the loop, so three levels are
    // stored.
    for (std::uint32_t side = 4; side >= 1; side /= 2) {
        // Every level is at least two pixels a side in the file.
        const std::uint32_t stored = side < 2 ? 2 : side;
        // Each level adds stored * stored * bitsPerPixel / 8 bytes of 0x5A. At 32 bits that is 64
        // + 16 + 16 = 96 bytes; at 8 bits it is 24.
        levels.resize(levels.size() + stored * stored * bitsPerPixel / 8, 0x5A);
    }
    Seed out;
    // Thirteen four-byte words are written, so the leading 52 equals the header's own length. The
    // sixth word is the length of the level bytes that follow.
    for (std::uint32_t word : {52u, 4u, 4u, 2u, pixelType, static_cast<std::uint32_t>(levels.size()),
                               bitsPerPixel, 0u, 0u, 0u, alphaMask, 0x21525650u, 1u}) {
        appendLittleEndian(out, word, 4);
    }
    out.insert(out.end(), levels.begin(), levels.end());
    return out;
}

// A version 3 PVR of an 8x4 level with one mipmap and a few bytes of metadata.
Seed pvrVersion3(const char letters[4], const unsigned char bits[4], std::uint32_t bytesPerPixel) {
    Seed out;
    appendLittleEndian(out, 0x03525650, 4);
    appendLittleEndian(out, 2, 4);  // premultiplied
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(letters[i]));
    for (int i = 0; i < 4; ++i) out.push_back(bits[i]);
    // Nine more words follow the magic, the flags and the eight-byte format, giving a 52-byte
    // header before the metadata bytes.
    for (std::uint32_t word : {0u, 0u, 4u, 8u, 1u, 1u, 1u, 2u, 4u}) appendLittleEndian(out, word, 4);
    out.insert(out.end(), {1, 2, 3, 4});
    // Pixel bytes for an 8x4 level plus a 4x2 mipmap make 40 pixels: 160 bytes at 4 bytes a pixel,
    // 80 at 2.
    out.resize(out.size() + (8 * 4 + 4 * 2) * bytesPerPixel, 0xA5);
    return out;
}

// A RIFF (or RIFX) wave file: "fmt " of the given tag and layout, a stray chunk, "data".
Seed wave(bool bigEndian, std::uint16_t tag, int channels, int bits, bool extensible) {
    // Bytes per sample frame. Two 16-bit channels give 4, so the byte rate written below is 22050
    // * 4 = 88200.
    const int frame = channels * bits / 8;
    // Writes value over `bytes` bytes in the file's order: highest byte first for RIFX and lowest
    // first for RIFF, chunk sizes included.
    const auto put = [bigEndian](Seed& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
            out.push_back(static_cast<unsigned char>(value >> shift));
        }
    };
    Seed format;
    // An extensible file names 0xFFFE here and carries the real tag inside its extension.
    put(format, extensible ? 0xFFFE : tag, 2);
    put(format, static_cast<std::uint32_t>(channels), 2);
    put(format, 22050, 4);
    put(format, static_cast<std::uint32_t>(22050 * frame), 4);
    put(format, static_cast<std::uint32_t>(frame), 2);
    put(format, static_cast<std::uint32_t>(bits), 2);
    // A size field of 22 is followed by 22 bytes: the valid bits, a channel mask of 3, the tag and
    // 14 filler bytes. This makes a 40-byte fmt chunk instead of 16.
    if (extensible) {
        put(format, 22, 2);
        put(format, static_cast<std::uint32_t>(bits), 2);
        put(format, 3, 4);
        put(format, tag, 2);
        format.insert(format.end(), 14, 0x10);
    }
    Seed samples;
    // There are 24 frames, whose bytes count up by 11 and wrap at 256; two 16-bit channels give 96
    // bytes.
    for (int i = 0; i < 24 * frame; ++i) samples.push_back(static_cast<unsigned char>(i * 11));

    Seed body = bytesOf("WAVEfmt ");
    put(body, static_cast<std::uint32_t>(format.size()), 4);
    body.insert(body.end(), format.begin(), format.end());
    const Seed list = bytesOf("LIST\3\0\0\0abc\0");
    body.insert(body.end(), list.begin(), list.end());
    const Seed dataTag = bytesOf("data");
    body.insert(body.end(), dataTag.begin(), dataTag.end());
    put(body, static_cast<std::uint32_t>(samples.size()), 4);
    body.insert(body.end(), samples.begin(), samples.end());

    Seed out = bytesOf(bigEndian ? "RIFX" : "RIFF");
    put(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Returns four seeds for png, jpeg and tiff, and two WebP seeds for any other name. Most images
// are 12 x 9, so pixel buffers stay small.
std::vector<Seed> imageSeeds(const std::string& format) {
    const Seed rgba = samplePixels(12, 9, 4);
    if (format == "png") {
        // The 16-bit gray image takes 24 one-byte samples per row, two for each of its 12 pixels.
        return {encodePng(12, 9, PNG_COLOR_TYPE_RGBA, 8, rgba),
                encodePng(12, 9, PNG_COLOR_TYPE_PALETTE, 8, samplePixels(12, 9, 1), false, true),
                encodePng(12, 9, PNG_COLOR_TYPE_GRAY, 16, samplePixels(24, 9, 1)),
                encodePng(12, 9, PNG_COLOR_TYPE_RGB, 8, samplePixels(12, 9, 3), true, true)};
    }
    if (format == "jpeg") {
        // The 17-pixel width and the 1- and 4-component seeds vary the layout beyond a 12 x 9 RGB
        // image.
        return {encodeJpeg(12, 9, 3, samplePixels(12, 9, 3), false),
                encodeJpeg(17, 9, 3, samplePixels(17, 9, 3), true),
                encodeJpeg(12, 9, 1, samplePixels(12, 9, 1), false),
                encodeJpeg(8, 8, 4, samplePixels(8, 8, 4), false)};
    }
    if (format == "tiff") {
        return {encodeTiff(12, 9, 3, 8, COMPRESSION_NONE, samplePixels(12, 9, 3)),
                encodeTiff(12, 9, 4, 8, COMPRESSION_LZW, rgba),
                encodeTiff(12, 9, 1, 8, COMPRESSION_ADOBE_DEFLATE, samplePixels(12, 9, 1)),
                encodeTiff(12, 9, 2, 8, COMPRESSION_PACKBITS, samplePixels(12, 9, 2))};
    }
    return {encodeWebp(12, 9, rgba, false), encodeWebp(12, 9, rgba, true)};
}

std::vector<Seed> textSeeds(const std::vector<std::string>& texts) {
    std::vector<Seed> seeds;
    for (const std::string& text : texts) seeds.push_back(bytesOf(text));
    return seeds;
}

// Three chars are given, matching their count: a letter, a zero-size space, and one far above
// ASCII with a negative xoffset. There is one kerning pair, and only the first line ends in CRLF.
const char* const kBitmapFont =
    "info face=\"Sans\" size=24 bold=0 italic=0 padding=1,2,3,4 spacing=1,1\r\n"
    "common lineHeight=28 base=22 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=3\n"
    "char id=65   x=0  y=0  width=10 height=12 xoffset=1 yoffset=2 xadvance=11 page=0\n"
    "char id=32   x=12 y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0\n"
    "char id=20013 x=20 y=0 width=16 height=16 xoffset=-1 yoffset=3 xadvance=17 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=32 amount=-2\n";

}  // namespace

// Maps each harness's folder name to its seeds. Built seeds are shared: the last sprite-sheet seed
// also serves as XML and dictionary input.
std::map<std::string, std::vector<Seed>> seedCorpus() {
    const Seed text = bytesOf("level 1\nlevel 2\nthe quick brown fox jumps over the lazy dog\n");
    const Seed sheet = spriteSheetSeeds().back();
    // One dictionary touching each XML value type: an escaped entity, a negative integer, a real,
    // both booleans, data, a date, and an array holding an empty string and an empty dict.
    const Seed xml = xmlPropertyList(
        "<dict><key>name</key><string>a &amp; b</string><key>n</key><integer>-7</integer>"
        "<key>r</key><real>0.25</real><key>yes</key><true/><key>no</key><false/>"
        "<key>d</key><data>AAEC</data><key>when</key><date>2013-01-01T00:00:00Z</date>"
        "<key>list</key><array><string/><dict/></array></dict>");
    const Seed binary = binaryPropertyListSample();
    // A 4x4 RGBA PNG, gzipped and then base64-encoded, is handed to the particle seeds as text.
    const std::string spark = base64(gzipStream(encodePng(4, 4, PNG_COLOR_TYPE_RGBA, 8, samplePixels(4, 4, 4))));
    const char* const password = "3b2d0900199963deb77039cf3ec31452";
    // Per-channel bit widths for the version 3 PVR seeds, paired with the letters rgba and la
    // below.
    const unsigned char bits8888[4] = {8, 8, 8, 8};
    const unsigned char bits88[4] = {8, 8, 0, 0};

    // Two archive entries carry the password and one has none. The gzip of an empty seed is a
    // stream with no payload. The base64 texts are padded, overpadded or broken by whitespace. The
    // UTF seeds hold valid multibyte text, a cut sequence and invalid or overlong bytes. The big
    // user-defaults number is 2^53 + 1, which a double cannot hold exactly.
    return {
        {"archive",
         {zipArchive({{"map/levelInfo.txt", text, true, password},
                      {"images/a.png", imageSeeds("png").front(), false, password},
                      {"plain.txt", text, true, nullptr}})}},
        {"inflate", {zlibStream(text), gzipStream(text), cczFile(text), gzipStream(Seed())}},
        {"base64", textSeeds({"TWFu", "TWE=", "TQ==", base64(text), "T===", "TW Fu\nTWE="})},
        {"xml-plist", {xml, sheet}},
        {"binary-plist", {binary}},
        {"dictionary", {xml, binary, sheet}},
        {"sprite-sheet", spriteSheetSeeds()},
        {"particles", particleSeeds(spark)},
        {"bitmap-font", {bytesOf(kBitmapFont)}},
        {"pvr",
         {pvrVersion2(0x12, 32, 0xFF), pvrVersion2(0x13, 16, 0), pvrVersion2(0x16, 8, 0),
          pvrVersion3("rgba", bits8888, 4), pvrVersion3("la\0\0", bits88, 2)}},
        {"png", imageSeeds("png")},
        {"jpeg", imageSeeds("jpeg")},
        {"tiff", imageSeeds("tiff")},
        {"webp", imageSeeds("webp")},
        {"wav",
         {wave(false, 1, 2, 16, false), wave(false, 1, 1, 8, false), wave(false, 1, 2, 16, true),
          wave(true, 1, 1, 16, false)}},
        {"utf", textSeeds({"plain text", "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80",
                           "cut \xE4\xB8", "bad \xFF\xFE \xC0\x80 end  \t"})},
        {"geometry", textSeeds({"{1,2}", "{ 3.5 , -4 }", "{{1,2},{3,4}}", "{{-1.5,2e3},{0,0}}"})},
        {"user-defaults",
         textSeeds({R"({"name": "Ann", "coins": 120, "AppleLanguages": "en", "big": 9007199254740993})",
                    "{}"})},
        {"settings",
         textSeeds({R"({"frames": 3, "device": "tablet", "scale": 1.5, "headless": true,
                        "language": "de", "memory-mb": 256, "archive-password": "x",
                        "multi-touch": false, "resources": "/tmp"})",
                    "{}"})},
        {"armature-json", armatureJsonSeeds()},
        {"armature-xml", armatureXmlSeeds()},
        {"ui-file", uiFileSeeds()},
        {"player-profile", playerProfileSeeds()},
        {"game-tables", gameTableSeeds()},
        {"saved-round", savedRoundSeeds()},
    };
}

// Writes seed i of each target to directory/target/seed-i, taking targets in the map's sorted
// order; existing files of those names are overwritten.
bool writeSeedCorpus(const std::string& directory) {
    namespace fs = std::filesystem;
    for (const auto& [target, seeds] : seedCorpus()) {
        const fs::path folder = fs::path(directory) / target;
        std::error_code error;
        // A failure here is not reported directly: an uncreated folder makes the open below fail,
        // and the check after the write then returns false.
        fs::create_directories(folder, error);
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(folder / ("seed-" + std::to_string(i)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[i].data()),
                      static_cast<std::streamsize>(seeds[i].size()));
            // Stops at the first failed open or write, leaving the files already written in place.
            if (!out) return false;
        }
    }
    return true;
}

}  // namespace brivelfuzz
