#pragma once

// Inflating zlib and gzip data in memory and on disk, and the ".ccz" container:
//   offset 0  "CCZ!" or "CCZp"      offset 6  version (big-endian u16)
//   offset 4  compression type, 0   offset 12 uncompressed length (big-endian u32)
//   offset 16 zlib stream to the end
// Memory inflaters return new[] buffers; the gzip and ".ccz" readers return malloc'ed ones.
// The caller owns every result; on failure the output pointer is null.

namespace engine2d {

// zlib status; on Z_OK *out holds *outLength inflated bytes. The stream may be zlib or gzip.
// The buffer starts at outLengthHint bytes and doubles until the data fits.
int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength, unsigned char** out,
                            int* outLength, unsigned int outLengthHint);

// Inflated length, or 0 on any failure.
int ccInflateMemoryWithHintChecked(const unsigned char* in, unsigned int inLength,
                                   unsigned char** out, unsigned int outLengthHint);

// As above with a first buffer of 256 KB.
int ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out);

// Inflated contents of the gzip file at path, or -1.
int ccInflateGZipFile(const char* path, unsigned char** out);

// Inflated contents of an in-memory ".ccz" file, or -1.
int ccInflateCCZBuffer(const unsigned char* data, unsigned long length, unsigned char** out);

// Inflated contents of the ".ccz" file read whole through the file utilities (from the
// resource archive), or -1.
int ccInflateCCZFile(const char* path, unsigned char** out);

// Descrambles the words of a "CCZp" file from offset 12 in place; applying it twice restores them.
void ccDecodeEncodedPvr(unsigned int* data, int words);

}  // namespace engine2d
