/*
 * Run-length packs and unpacks save bytes, adding one key byte mod 256 to every value and length.
 * The encoder and both bound functions walk the same runs. So encodedSaveSizeBound over the same
 * input is exactly what encodeSaveData writes, and decodedSaveSizeBound is at least what
 * decodeSaveData writes.
 */
#include "game/foundation/SaveCodec.h"

#include <cstdlib>

namespace Brivel {
namespace {

constexpr std::size_t kLongestRun = 200;

std::size_t runLength(const unsigned char* source, std::size_t count, std::size_t start) {
    std::size_t end = start + 1;
    while (end < count && end - start < kLongestRun && source[end] == source[start]) ++end;
    return end - start;
}

// Bytes a pair byte stands for as a length: 1 to 256, or 0 for the key itself.
std::size_t runOfLengthByte(unsigned char byte, unsigned char key) {
    if (byte == key) return 0;
    // Wraps mod 256: with key 10, byte 15 gives 5 and byte 11 gives 1.
    return static_cast<unsigned char>(byte - key - 1) + 1u;
}

}  // namespace

void encodeSaveData(const unsigned char* source, std::size_t count, unsigned char* destination,
                    std::size_t* outCount) {
    // A new key per call, so the same record packs to different bytes; the decoder reads the key
    // back from byte 0.
    const auto key = static_cast<unsigned char>(std::rand() & 0xFF);
    std::size_t written = 0;
    destination[written++] = key;
    for (std::size_t at = 0; at < count;) {
        const std::size_t run = runLength(source, count, at);
        destination[written++] = static_cast<unsigned char>(source[at] + key);
        destination[written++] = static_cast<unsigned char>(run + key);
        at += run;
    }
    if (outCount != nullptr) *outCount = written;
}

std::size_t encodedSaveSizeBound(const unsigned char* source, std::size_t count) {
    std::size_t size = 1;
    for (std::size_t at = 0; at < count; at += runLength(source, count, at)) size += 2;
    return size;
}

void decodeSaveData(const unsigned char* source, std::size_t count, unsigned char* destination,
                    std::size_t* outCount) {
    std::size_t written = 0;
    if (count >= 2) {
        const unsigned char key = source[0];
        for (std::size_t at = 1; at + 1 < count; at += 2) {
            const std::size_t run = runOfLengthByte(source[at + 1], key);
            const auto value = static_cast<unsigned char>(source[at] - key);
            for (std::size_t i = 0; i < run; ++i) destination[written++] = value;
        }
    }
    if (outCount != nullptr) *outCount = written;
}

std::size_t decodedSaveSizeBound(const unsigned char* source, std::size_t count) {
    if (count < 2) return 0;
    std::size_t size = 0;
    // Counts every byte after the key as a length, value bytes too, so the sum covers the real
    // decoded size.
    for (std::size_t at = 1; at < count; ++at) size += runOfLengthByte(source[at], source[0]);
    return size;
}

}  // namespace Brivel
