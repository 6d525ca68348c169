/*
 * Tests the engine's decompression helpers against streams built by the test support code. They
 * cover in-memory zlib and gzip inflation with and without a size hint, the word scrambler, the
 * CCZ container reader and reading gzip files. Patterned bytes compress well, while seeded noise
 * barely compresses, and prefix and withByteFlipped make truncated or corrupted copies. Failing
 * calls start from an output pointer aimed at a local sentinel, so the tests can see it was set to
 * nullptr. Memory-inflater outputs are freed here with delete[], and CCZ and gzip-file outputs
 * with std::free.
 */
#include "engine/base/ZipUtils.h"
#include "tests/support/Compression.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine2d {
namespace {

using testsupport::Bytes;
using testsupport::cczFile;
using testsupport::deflateBytes;
using testsupport::kGzipWindowBits;
using testsupport::kZlibWindowBits;

// Lets unique_ptr free the CCZ and gzip-file outputs with std::free.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// Compressible but not trivially so: text-like runs with a counter mixed in.
Bytes patternedBytes(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    // Each 4096-byte block shifts the repeating 11-character text by one more step, cycling
    // through 7 shifts. The data therefore repeats within a block but differs between neighbouring
    // blocks.
    bytes[i] = static_cast<unsigned char>("inflate me "[i % 11] + (i / 4096) % 7);
  }
  return bytes;
}

Bytes noiseBytes(std::size_t size) {
  // The fixed seed gives the same bytes on every run and for every call of the same size, so
  // failures reproduce.
  std::mt19937 random(1234);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<unsigned char>(random());
  return bytes;
}

Bytes prefix(const Bytes& bytes, std::size_t length) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

Bytes withByteFlipped(Bytes bytes, std::size_t index) {
  // XOR with 0x5A changes several bits of the one byte, so the data or its checksum no longer
  // matches.
  bytes[index] ^= 0x5A;
  return bytes;
}

// The scrambling is an XOR, so descrambling a plain file scrambles it.
Bytes scrambled(Bytes file) {
  // Only whole 4-byte words from byte 12 on are processed; the first 12 bytes and any tail shorter
  // than a word are left alone. Copying into a vector gives the decoder aligned words.
  std::vector<unsigned int> words((file.size() - 12) / 4);
  std::memcpy(words.data(), file.data() + 12, words.size() * 4);
  ccDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
  std::memcpy(file.data() + 12, words.data(), words.size() * 4);
  return file;
}

// A null output maps to an empty vector. Otherwise the buffer goes to a delete[] owner and is
// copied out with the returned length.
Bytes inflateChecked(const Bytes& in, unsigned int hint) {
  unsigned char* out = nullptr;
  const int length =
      ccInflateMemoryWithHintChecked(in.data(), static_cast<unsigned int>(in.size()), &out, hint);
  std::unique_ptr<unsigned char[]> owner(out);
  return out == nullptr ? Bytes{} : Bytes(out, out + length);
}

TEST(InflateMemory, GzipAndZlibStreamsGiveTheSameBytes) {
  const Bytes data = patternedBytes(10000);
  // The call gets no hint and no stream type, so it must tell the zlib and gzip headers apart by
  // itself.
  for (const int windowBits : {kZlibWindowBits, kGzipWindowBits}) {
    const Bytes stream = deflateBytes(data, windowBits);
    unsigned char* out = nullptr;
    const int length =
        ccInflateMemory(stream.data(), static_cast<unsigned int>(stream.size()), &out);
    std::unique_ptr<unsigned char[]> owner(out);
    ASSERT_NE(out, nullptr) << "window bits " << windowBits;
    EXPECT_EQ(Bytes(out, out + length), data) << "window bits " << windowBits;
  }
}

TEST(InflateMemory, OutputIsExactAcrossBufferGrowth) {
  const Bytes large = patternedBytes(600 * 1024);
  const Bytes small = patternedBytes(4096);
  struct Case {
    const Bytes* data;
    unsigned int hint;
  };
  // A hint of 4095 for 4096 bytes forces exactly one growth, 4096 needs none, and 1 << 20 is far
  // larger than the output. Every case must still return exactly the input, with no extra or
  // missing bytes.
  const Case cases[] = {
      {&large, 256 * 1024},  // the default: two doublings
      {&small, 0},          {&small, 1},    {&small, 100},
      {&small, 4095},       {&small, 4096},  // one short of and exactly the size
      {&small, 1 << 20},
  };
  for (const Case& c : cases) {
    for (const int windowBits : {kZlibWindowBits, kGzipWindowBits}) {
      EXPECT_EQ(inflateChecked(deflateBytes(*c.data, windowBits), c.hint), *c.data)
          << "size " << c.data->size() << ", hint " << c.hint << ", window bits " << windowBits;
    }
  }
}

TEST(InflateMemory, WorkerReportsStatusAndLength) {
  const Bytes data = patternedBytes(3000);
  const Bytes stream = deflateBytes(data, kZlibWindowBits);
  unsigned char* out = nullptr;
  int length = -1;
  // The worker returns the zlib status and writes the length through a separate pointer. The
  // 64-byte hint is far below the 3000-byte output, yet the length reported is exact.
  EXPECT_EQ(ccInflateMemoryWithHint(stream.data(), static_cast<unsigned int>(stream.size()), &out,
                                    &length, 64),
            Z_OK);
  std::unique_ptr<unsigned char[]> owner(out);
  EXPECT_EQ(length, 3000);
}

TEST(InflateMemory, BrokenStreamsEndWithDataErrorAndNoOutput) {
  // Noise deflates to about its own size, so the cut and flip points fall inside real compressed
  // data.
  const Bytes data = noiseBytes(200 * 1024);
  const Bytes zlib = deflateBytes(data, kZlibWindowBits);
  const Bytes gzip = deflateBytes(data, kGzipWindowBits);
  const Bytes dictionary = patternedBytes(100);
  struct Case {
    const char* name;
    Bytes in;
  };
  // Each kind of failure must come back as Z_DATA_ERROR: truncation, corruption, garbage and a
  // stream that asks for a preset dictionary.
  const Case cases[] = {
      {"empty", {}},
      {"header only", prefix(zlib, 2)},
      {"zlib cut in half", prefix(zlib, zlib.size() / 2)},
      {"zlib without its last check byte", prefix(zlib, zlib.size() - 1)},
      {"gzip cut in half", prefix(gzip, gzip.size() / 2)},
      {"gzip without its trailer", prefix(gzip, gzip.size() - 8)},
      {"zlib with a corrupt byte", withByteFlipped(zlib, zlib.size() / 2)},
      {"gzip with a corrupt byte", withByteFlipped(gzip, gzip.size() / 2)},
      {"garbage", noiseBytes(5000)},
      {"stream needing a dictionary", deflateBytes(dictionary, kZlibWindowBits, dictionary)},
  };
  for (const Case& c : cases) {
    // Small hints make truncated streams fail after several growths, not only in the first buffer.
    for (const unsigned int hint : {16u, 256u * 1024}) {
      // The sentinel and the -1 length show that a failing call overwrote both, with nullptr and
      // 0.
      unsigned char sentinel = 0;
      unsigned char* out = &sentinel;
      int length = -1;
      EXPECT_EQ(ccInflateMemoryWithHint(c.in.data(), static_cast<unsigned int>(c.in.size()), &out,
                                        &length, hint),
                Z_DATA_ERROR)
          << c.name << ", hint " << hint;
      EXPECT_EQ(out, nullptr) << c.name;
      EXPECT_EQ(length, 0) << c.name;

      unsigned char* checkedOut = nullptr;
      // The checked variant returns 0 for the same failures and also leaves its output null.
      EXPECT_EQ(ccInflateMemoryWithHintChecked(c.in.data(), static_cast<unsigned int>(c.in.size()),
                                               &checkedOut, hint),
                0)
          << c.name;
      EXPECT_EQ(checkedOut, nullptr) << c.name;
    }
  }
}

TEST(DecodeEncodedPvr, ScramblesTheFirst512WordsThenEvery64thAndIsItsOwnInverse) {
  std::vector<unsigned int> words(1300, 0);
  ccDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
  for (std::size_t i = 0; i < words.size(); ++i) {
    const bool scrambled = i < 512 || i % 64 == 0;
    EXPECT_EQ(words[i] != 0, scrambled) << "word " << i;
  }
  ccDecodeEncodedPvr(words.data(), static_cast<int>(words.size()));
  EXPECT_EQ(words, std::vector<unsigned int>(1300, 0));
}

// Reports the raw result through result. A negative result must have replaced the sentinel pointer
// with nullptr, and then no bytes are returned.
std::vector<unsigned char> inflateCCZ(const Bytes& file, int* result) {
  unsigned char sentinel = 0;
  unsigned char* out = &sentinel;
  *result = ccInflateCCZBuffer(file.data(), file.size(), &out);
  if (*result < 0) {
    EXPECT_EQ(out, nullptr);
    return {};
  }
  std::unique_ptr<unsigned char, FreeDeleter> owner(out);
  return Bytes(out, out + *result);
}

TEST(InflateCCZBuffer, DecodesSupportedContainers) {
  const Bytes data = patternedBytes(70000);
  struct Case {
    const char* name;
    Bytes file;
  };
  // A CCZ! container is accepted in versions 0, 1 and 2. A CCZp container is accepted here only in
  // version 0, after its words have been scrambled.
  const Case cases[] = {
      {"version 0", cczFile(data, {"CCZ!", 0, 0})},
      {"version 1", cczFile(data, {"CCZ!", 0, 1})},
      {"version 2", cczFile(data, {"CCZ!", 0, 2})},
      {"scrambled", scrambled(cczFile(data, {"CCZp", 0, 0}))},
  };
  for (const Case& c : cases) {
    int result = 0;
    EXPECT_EQ(inflateCCZ(c.file, &result), data) << c.name;
    // The result is the uncompressed length, equal to the input size.
    EXPECT_EQ(result, 70000) << c.name;
  }
}

TEST(InflateCCZBuffer, RefusesBadContainersWithoutOutput) {
  const Bytes data = patternedBytes(5000);
  const Bytes valid = cczFile(data);
  Bytes noisyStream = valid;
  const Bytes noise = noiseBytes(20);
  // Writing from offset 18 leaves the 16-byte container header and the 2-byte zlib header intact
  // and corrupts the compressed data behind them.
  std::copy(noise.begin(), noise.end(), noisyStream.begin() + 18);  // after the zlib header
  // The length is the stream size after the 16-byte header, times 1032, plus one. It is one byte
  // past the limit, so the reader must refuse it before inflating.
  const Bytes beyondRatio = cczFile(data, {}, static_cast<std::uint32_t>(1032 * (valid.size() - 16) + 1));
  struct Case {
    const char* name;
    Bytes file;
  };
  // The declared length must match the inflated size exactly, so both 5001 and 4999 fail. Zero,
  // anything above 256 MB, version 3, compression type 1 and scrambled version 1 are also refused.
  const Case cases[] = {
      {"empty", {}},
      {"shorter than the header", prefix(valid, 15)},
      {"header only", prefix(valid, 16)},
      {"version 3", cczFile(data, {"CCZ!", 0, 3})},
      {"compression type 1", cczFile(data, {"CCZ!", 1, 0})},
      {"scrambled version 1", scrambled(cczFile(data, {"CCZp", 0, 1}))},
      {"unknown signature", cczFile(data, {"CCZx", 0, 0})},
      {"length 0", cczFile(data, {}, 0)},
      {"stream shorter than the length", cczFile(data, {}, 5001)},
      {"stream longer than the length", cczFile(data, {}, 4999)},
      {"length beyond 256 MB", cczFile(data, {}, 256u * 1024 * 1024 + 1)},
      {"length beyond deflate's ratio", beyondRatio},
      {"truncated stream", prefix(valid, valid.size() - 10)},
      {"noise in the stream", noisyStream},
  };
  for (const Case& c : cases) {
    int result = 0;
    inflateCCZ(c.file, &result);
    // Every refusal returns -1, and inflateCCZ has already checked that the output was nulled.
    EXPECT_EQ(result, -1) << c.name;
  }
}

class InflateGZipFile : public ::testing::Test {
 protected:
  // Writes the bytes into this test's temporary directory and returns the file's path as a string.
  std::string writeFile(const std::string& name, const Bytes& bytes) const {
    testsupport::writeBytes(dir_.path() / name, bytes);
    return dir_.file(name);
  }

  // Same contract as inflateCCZ: the output starts at a sentinel, a negative result must leave it
  // null, and a success is freed with std::free.
  static Bytes read(const std::string& path, int* result) {
    unsigned char sentinel = 0;
    unsigned char* out = &sentinel;
    *result = ccInflateGZipFile(path.c_str(), &out);
    if (*result < 0) {
      EXPECT_EQ(out, nullptr) << path;
      return {};
    }
    std::unique_ptr<unsigned char, FreeDeleter> owner(out);
    return Bytes(out, out + *result);
  }

 private:
  testsupport::TempDirectory dir_;
};

TEST_F(InflateGZipFile, ReadsWholeFilesAcrossReadBoundaries) {
  // Reads of 512 KB, 1 MB, 2 MB ...: sizes around the first boundary and past the third read.
  const std::size_t sizes[] = {0, 1000, 524287, 524288, 524289, 3670016 + 5};
  for (const std::size_t size : sizes) {
    const Bytes data = patternedBytes(size);
    const std::string path = writeFile("data.gz", deflateBytes(data, kGzipWindowBits));
    int result = 0;
    EXPECT_EQ(read(path, &result), data) << "size " << size;
    EXPECT_EQ(result, static_cast<int>(size));
  }
}

TEST_F(InflateGZipFile, FailsOnMissingTruncatedAndCorruptFiles) {
  const Bytes gzip = deflateBytes(noiseBytes(300 * 1024), kGzipWindowBits);
  // The valid 10-byte gzip header passes, so the failure has to come from the noise in the deflate
  // data.
  Bytes headerThenNoise = prefix(gzip, 10);
  const Bytes noise = noiseBytes(4000);
  headerThenNoise.insert(headerThenNoise.end(), noise.begin(), noise.end());
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"cut in half", prefix(gzip, gzip.size() / 2)},
      {"without its trailer", prefix(gzip, gzip.size() - 8)},
      {"header only", prefix(gzip, 10)},
      {"corrupt byte", withByteFlipped(gzip, gzip.size() / 2)},
      {"corrupt checksum", withByteFlipped(gzip, gzip.size() - 6)},
      {"header then noise", headerThenNoise},
  };
  for (const Case& c : cases) {
    int result = 0;
    read(writeFile("broken.gz", c.file), &result);
    EXPECT_EQ(result, -1) << c.name;
  }
  int result = 0;
  // The suffix turns a freshly written path into one that does not exist.
  read(writeFile("missing.gz", {}) + ".absent", &result);
  EXPECT_EQ(result, -1) << "missing file";
}

// Neither waits for a writer nor reads a directory.
TEST_F(InflateGZipFile, FailsOnDirectoriesAndPipes) {
  // writeFile is called only to get a path inside the directory; the empty file itself is never
  // read.
  const std::string pipe = writeFile("pipe.gz", {}) + ".fifo";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = writeFile("x", {}) + ".folder.gz";
  std::filesystem::create_directory(folder);
  for (const std::string& path : {pipe, folder}) {
    int result = 0;
    read(path, &result);
    EXPECT_EQ(result, -1) << path;
  }
}

TEST_F(InflateGZipFile, ReadsAFileWithoutGzipHeaderAsItIs) {
  // zlib's transparent mode: a plain file is not an error.
  const Bytes plain = patternedBytes(2000);
  int result = 0;
  // The plain file comes back byte for byte, with its full length as the result.
  EXPECT_EQ(read(writeFile("plain.txt", plain), &result), plain);
  EXPECT_EQ(result, 2000);
}

}  // namespace
}  // namespace engine2d
