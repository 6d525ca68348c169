/*
 * Inflates zlib or gzip data held in memory into a buffer that doubles until the stream ends. It
 * also reads whole gzip files through zlib's file API, and unpacks ".ccz" containers after
 * checking their header and declared length. "CCZp" files are first copied and descrambled with an
 * XOR key stream built once by an XXTEA pass. InflateStream ties inflateInit2 to inflateEnd so
 * every early return ends the stream, and unique_ptr deleters free the malloc buffers and gzip
 * handles.
 */
#include "engine/base/ZipUtils.h"

#include "engine/base/CCLog.h"
#include "engine/base/FileSource.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

namespace engine2d {
namespace {

// 15 is zlib's largest window; adding 32 lets inflate detect a zlib or gzip header itself.
constexpr int kAutoDetectHeaderWindowBits = 15 + 32;  // zlib or gzip header
constexpr unsigned int kDefaultInflateHint = 256 * 1024;
constexpr std::size_t kMaxOutputLength = INT_MAX;  // lengths are returned as int
constexpr std::size_t kGZipFirstRead = 512 * 1024;

constexpr unsigned long kCCZHeaderSize = 16;
// A ".ccz" may declare at most 256 MB uncompressed.
constexpr unsigned long kCCZMaxLength = 256UL * 1024 * 1024;
constexpr unsigned long kDeflateMaxRatio = 1032;  // deflate never expands more than this

constexpr std::size_t kKeyStreamWords = 1024;
// The first 512 words are all XORed; after them only every 64th word is.
constexpr int kFullyScrambledWords = 512;
constexpr int kScrambleStride = 64;
constexpr std::uint32_t kXxteaDelta = 0x9E3779B9;
// No part of the system sets the "CCZp" key.
constexpr std::array<std::uint32_t, 4> kCCZpKey{0, 0, 0, 0};

// Deleter for malloc'ed buffers, which the gzip and ".ccz" readers hand out.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using MallocBuffer = std::unique_ptr<unsigned char, FreeDeleter>;

// gzFile is a pointer to gzFile_s, so the handle is a unique_ptr to that struct, closed by
// gzclose.
struct GzCloser {
  void operator()(gzFile file) const { gzclose(file); }
};
using GzFileHandle = std::unique_ptr<gzFile_s, GzCloser>;

// Owns an initialised inflate stream until finish() hands back inflateEnd's status.
class InflateStream {
 public:
  InflateStream() = default;
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
  ~InflateStream() {
    if (open_) inflateEnd(&stream_);
  }

  // open_ is set only on Z_OK, so the destructor never ends a stream that inflateInit2 failed to
  // set up.
  int init(const unsigned char* in, unsigned int inLength) {
    // zlib's input pointer is not const unless ZLIB_CONST; it never writes through it.
    stream_.next_in = const_cast<Bytef*>(in);
    stream_.avail_in = inLength;
    const int status = inflateInit2(&stream_, kAutoDetectHeaderWindowBits);
    open_ = status == Z_OK;
    return status;
  }

  // Clearing open_ first keeps the destructor from calling inflateEnd a second time.
  int finish() {
    open_ = false;
    return inflateEnd(&stream_);
  }

  z_stream& get() { return stream_; }

 private:
  z_stream stream_{};
  bool open_ = false;
};

unsigned int readBigEndian16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

unsigned long readBigEndian32(const unsigned char* p) {
  return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
         (static_cast<unsigned long>(p[2]) << 8) | p[3];
}

// XXTEA (corrected block TEA) encryption of a zero-filled table: 6 + 52 / 1024 = 6 rounds.
std::array<std::uint32_t, kKeyStreamWords> makeKeyStream() {
  std::array<std::uint32_t, kKeyStreamWords> v{};
  const std::size_t n = v.size();
  unsigned int rounds = 6 + 52 / n;
  std::uint32_t sum = 0;
  // z starts as the last word, so the first word's mix sees its wraparound neighbour; after that,
  // z is the word just updated.
  std::uint32_t z = v[n - 1];
  do {
    sum += kXxteaDelta;
    // e changes with the round's sum and picks which key word pairs with each position.
    const std::size_t e = (sum >> 2) & 3;
    for (std::size_t p = 0; p < n; ++p) {
      const std::uint32_t y = v[(p + 1) % n];
      const std::uint32_t mix = (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
                                ((sum ^ y) + (kCCZpKey[(p & 3) ^ e] ^ z));
      v[p] += mix;
      z = v[p];
    }
  } while (--rounds != 0);
  return v;
}

}  // namespace

int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                            int* outLength, unsigned int outLengthHint) {
  if (out == nullptr || outLength == nullptr) return Z_STREAM_ERROR;
  *out = nullptr;
  *outLength = 0;
  if (in == nullptr && inLength > 0) return Z_STREAM_ERROR;

  // A hint of 0 becomes 1 byte; the clamp also keeps the size within int.
  std::size_t size = std::clamp<std::size_t>(outLengthHint, 1, kMaxOutputLength);
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
  if (!buffer) return Z_MEM_ERROR;

  InflateStream inflater;
  int status = inflater.init(in, inLength);
  if (status != Z_OK) return status;
  z_stream& stream = inflater.get();
  stream.next_out = buffer.get();
  stream.avail_out = static_cast<uInt>(size);

  for (;;) {
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END) break;
    // No preset dictionary can be supplied, so a stream asking for one is rejected.
    if (status == Z_NEED_DICT) return Z_DATA_ERROR;
    // Z_BUF_ERROR only means no progress was possible with the space left; the check below tells
    // whether output space was the cause.
    if (status != Z_OK && status != Z_BUF_ERROR) return status;
    // inflate stops with room left only when the input ran out before the end of the stream.
    if (stream.avail_out > 0) return Z_DATA_ERROR;
    if (size == kMaxOutputLength) return Z_MEM_ERROR;
    // Example: a 256 KB hint and 600 KB of output grow the buffer to 512 KB, then 1 MB, copying
    // the bytes already inflated each time.
    const std::size_t larger = std::min(size * 2, kMaxOutputLength);
    std::unique_ptr<unsigned char[]> grown(new (std::nothrow) unsigned char[larger]);
    if (!grown) return Z_MEM_ERROR;
    std::memcpy(grown.get(), buffer.get(), size);
    buffer = std::move(grown);
    stream.next_out = buffer.get() + size;
    stream.avail_out = static_cast<uInt>(larger - size);
    size = larger;
  }

  // Bytes actually produced: the buffer size less the unused room.
  const std::size_t inflated = size - stream.avail_out;
  // A failing inflateEnd also discards the result.
  status = inflater.finish();
  if (status != Z_OK) return status;
  *out = buffer.release();
  *outLength = static_cast<int>(inflated);
  return Z_OK;
}

int ccInflateMemoryWithHintChecked(const unsigned char* in, unsigned int inLength,
                                   unsigned char** out, unsigned int outLengthHint) {
  int length = 0;
  // A failed inflate and an empty stream both give 0; in the empty case *out still holds a buffer
  // the caller owns.
  if (ccInflateMemoryWithHint(in, inLength, out, &length, outLengthHint) != Z_OK) return 0;
  return length;
}

int ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out) {
  return ccInflateMemoryWithHintChecked(in, inLength, out, kDefaultInflateHint);
}

int ccInflateGZipFile(const char* path, unsigned char** out) {
  if (out == nullptr) return -1;
  *out = nullptr;
  if (path == nullptr) return -1;
  const auto fail = [path](const char* why) {
    ccLog(LogLevel::Warning, "zip", "cannot read the gzip file '%s': %s", path, why);
    return -1;
  };
  // Opening a FIFO would wait for a writer; a directory holds nothing to inflate.
  std::error_code statusError;
  // The error_code overload reports a failed stat as a status that does not exist, instead of
  // throwing.
  const std::filesystem::file_status status = std::filesystem::status(path, statusError);
  if (!std::filesystem::exists(status)) return fail("no such file");
  if (!std::filesystem::is_regular_file(status)) return fail("it is not a regular file");

  GzFileHandle file(gzopen(path, "rb"));
  if (!file) return fail("cannot open it");
  MallocBuffer buffer(static_cast<unsigned char*>(std::malloc(kGZipFirstRead)));
  if (!buffer) return fail("out of memory");

  // The buffer always holds the bytes read so far plus room for one more read.
  std::size_t total = 0;
  std::size_t readSize = kGZipFirstRead;
  for (;;) {
    // Each read lands just past the data already held.
    const int read = gzread(file.get(), buffer.get() + total, static_cast<unsigned int>(readSize));
    if (read < 0) return fail("damaged compressed data");
    total += static_cast<std::size_t>(read);
    // A short read means the end of the inflated data.
    if (static_cast<std::size_t>(read) < readSize) break;
    readSize *= 2;
    // Example: after the first full 512 KB read, the next read asks for 1 MB and the buffer grows
    // to 1.5 MB.
    if (total + readSize > kMaxOutputLength) return fail("it inflates to more than 256 MB");
    auto* grown = static_cast<unsigned char*>(std::realloc(buffer.get(), total + readSize));
    if (grown == nullptr) return fail("out of memory");
    // realloc has already freed or kept the old block, so the handle gives it up before taking the
    // new one; otherwise the old block would be freed a second time.
    buffer.release();
    buffer.reset(grown);
  }

  // gzread hands back what it could of a truncated file; only the error state tells.
  int error = Z_OK;
  gzerror(file.get(), &error);
  if (error != Z_OK) return fail("damaged or truncated compressed data");
  *out = buffer.release();
  return static_cast<int>(total);
}

namespace {

// The ".ccz" reader; on failure *why says what was wrong with the data.
int inflateCCZ(const unsigned char* data, unsigned long length, unsigned char** out, const char** why) {
  if (data == nullptr || length < kCCZHeaderSize) {
    *why = "shorter than a .ccz header";
    return -1;
  }

  const unsigned int compression = readBigEndian16(data + 4);
  const unsigned int version = readBigEndian16(data + 6);
  const unsigned char* bytes = data;
  std::unique_ptr<unsigned int[]> descrambled;
  if (std::memcmp(data, "CCZ!", 4) == 0) {
    if (version > 2 || compression != 0) {
      *why = "unsupported version or compression";
      return -1;
    }
  } else if (std::memcmp(data, "CCZp", 4) == 0) {
    // The words from offset 12 to the end, the scrambled part; for example, 100 bytes give 22
    // words.
    const unsigned long words = (length - 12) / 4;
    if (version != 0 || compression != 0 || words > INT_MAX) {
      *why = "unsupported version or compression";
      return -1;
    }
    // A word-typed copy: the caller's bytes stay untouched and the words are aligned.
    descrambled.reset(new (std::nothrow) unsigned int[(length + 3) / 4]);
    if (!descrambled) {
      *why = "out of memory";
      return -1;
    }
    std::memcpy(descrambled.get(), data, length);
    // Word 3 is offset 12, so the declared length and the compressed stream are descrambled, while
    // the signature, compression and version come from the original bytes.
    ccDecodeEncodedPvr(descrambled.get() + 3, static_cast<int>(words));
    bytes = reinterpret_cast<const unsigned char*>(descrambled.get());
  } else {
    *why = "no .ccz signature";
    return -1;
  }

  const unsigned long expected = readBigEndian32(bytes + 12);
  // length is at least 16 here, so the subtraction cannot wrap.
  const unsigned long compressedLength = length - kCCZHeaderSize;
  // Deflate cannot expand beyond the ratio, so, for example, 10 compressed bytes may declare at
  // most 10320.
  if (expected == 0 || expected > kCCZMaxLength || expected > compressedLength * kDeflateMaxRatio) {
    *why = "impossible declared length";
    return -1;
  }
  MallocBuffer buffer(static_cast<unsigned char*>(std::malloc(expected)));
  if (!buffer) {
    *why = "out of memory";
    return -1;
  }
  uLongf inflated = expected;
  // A stream that inflates to fewer bytes than declared also counts as damaged.
  if (uncompress(buffer.get(), &inflated, bytes + kCCZHeaderSize, compressedLength) != Z_OK ||
      inflated != expected) {
    *why = "damaged compressed data";
    return -1;
  }
  *out = buffer.release();
  return static_cast<int>(expected);
}

}  // namespace

int ccInflateCCZBuffer(const unsigned char* data, unsigned long length, unsigned char** out) {
  if (out == nullptr) return -1;
  *out = nullptr;
  const char* why = nullptr;
  return inflateCCZ(data, length, out, &why);
}

int ccInflateCCZFile(const char* path, unsigned char** out) {
  if (out == nullptr) return -1;
  *out = nullptr;
  unsigned long length = 0;
  const std::unique_ptr<unsigned char[]> data(
      FileSource::shared()->getFileData(path, "rb", &length));
  if (!data) return -1;  // the file utilities said why
  const char* why = nullptr;
  const int inflated = inflateCCZ(data.get(), length, out, &why);
  if (inflated < 0) ccLog(LogLevel::Warning, "zip", "cannot read the .ccz file '%s': %s", path, why);
  return inflated;
}

void ccDecodeEncodedPvr(unsigned int* data, int words) {
  // Built once, on the first call; C++ makes the static's initialisation thread-safe.
  static const std::array<std::uint32_t, kKeyStreamWords> keyStream = makeKeyStream();
  std::size_t key = 0;
  const auto nextKey = [&key] {
    const std::uint32_t k = keyStream[key];
    // The key index wraps after 1024 words.
    key = (key + 1) % kKeyStreamWords;
    return k;
  };
  int i = 0;
  for (; i < words && i < kFullyScrambledWords; ++i) data[i] ^= nextKey();
  // Example: 1000 words XOR words 0-511, then 512, 576 and so on up to 960, taking key words 0-519
  // in turn.
  for (; i < words; i += kScrambleStride) data[i] ^= nextKey();
}

}  // namespace engine2d
