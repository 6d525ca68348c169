/*
 * Checks the save codec: encoded data starts with a key byte from rand(), then each run is a
 * (value, count) pair with the key added modulo 256, and runs are capped at 200. The helpers size
 * buffers with the bound functions and trim decoded output to the reported count; seedForKey picks
 * a seed whose first rand() gives the wanted key, so the following encode uses it.
 */
#include "game/foundation/SaveCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace Brivel;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes encode(const Bytes& source) {
    Bytes out(encodedSaveSizeBound(source.data(), source.size()));
    std::size_t count = 0;
    encodeSaveData(source.data(), source.size(), out.data(), &count);
    EXPECT_EQ(count, out.size());
    return out;
}

Bytes decode(const Bytes& encoded) {
    Bytes out(decodedSaveSizeBound(encoded.data(), encoded.size()));
    std::size_t count = 0;
    decodeSaveData(encoded.data(), encoded.size(), out.data(), &count);
    EXPECT_LE(count, out.size());
    out.resize(count);
    return out;
}

// The key is rand()'s low byte: find the seed that gives it.
void seedForKey(unsigned char key) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if ((std::rand() & 0xFF) == key) {
            // Reseeding repeats the probed draw, so the codec's own rand() call yields the key.
            std::srand(seed);
            return;
        }
    }
}

}  // namespace

TEST(SaveCodec, EncodesRunsWithTheKey) {
    seedForKey(0x10);
    // With key 0x10, value 1 becomes 0x11 and count 3 becomes 0x13.
    EXPECT_EQ(encode({1, 1, 1, 2}), (Bytes{0x10, 0x11, 0x13, 0x12, 0x11}));
    EXPECT_EQ(decode({0x10, 0x11, 0x13, 0x12, 0x11}), (Bytes{1, 1, 1, 2}));
}

TEST(SaveCodec, RunsStopAt200Bytes) {
    seedForKey(0);
    const Bytes encoded = encode(Bytes(201, 7));
    EXPECT_EQ(encoded, (Bytes{0, 7, 200, 7, 1}));
    EXPECT_EQ(decode(encoded), Bytes(201, 7));
}

TEST(SaveCodec, EmptyInputAndShortInput) {
    const Bytes empty = encode({});
    EXPECT_EQ(empty.size(), 1u);
    EXPECT_TRUE(decode(empty).empty());
    EXPECT_EQ(decodedSaveSizeBound(nullptr, 0), 0u);
    // With key 5, the pair (9, 9) decodes to value 4 repeated 4 times.
    EXPECT_TRUE(decode({5, 9, 9, 4}).size() == 4u);  // the trailing single byte is ignored
}

TEST(SaveCodec, PairsWithTheKeyAsLengthWriteNothing) {
    // Key 0x20: a pair (x, 0x20) is skipped; (0x21, 0x1F) is value 1, 255 times.
    const Bytes decoded = decode({0x20, 0x30, 0x20, 0x21, 0x1F, 0x25, 0x21});
    ASSERT_EQ(decoded.size(), 256u);
    EXPECT_EQ(decoded.front(), 1);
    EXPECT_EQ(decoded.back(), 5);
}

TEST(SaveCodec, RoundTripsEveryByteValueAndTheBoundHolds) {
    std::srand(11);
    for (int trial = 0; trial < 50; ++trial) {
        Bytes source(static_cast<std::size_t>(std::rand() % 700));
        // Zeros on about a quarter of the bytes make runs, and the other bytes range over all
        // values, so the key offset wraps past 255.
        for (auto& byte : source) byte = static_cast<unsigned char>(std::rand() % 4 == 0 ? 0 : std::rand());
        EXPECT_EQ(decode(encode(source)), source);
        Bytes noise(static_cast<std::size_t>(std::rand() % 64));
        for (auto& byte : noise) byte = static_cast<unsigned char>(std::rand());
        decode(noise);  // any bytes decode within the bound
    }
}
