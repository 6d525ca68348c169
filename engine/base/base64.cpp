/*
 * Decodes base64 by packing each alphabet character's six bits into an accumulator and emitting
 * three bytes for every four characters, skipping anything outside the alphabet. The first "="
 * ends the input, and the leftover group then decides the tail: two or three characters yield one
 * or two bytes, and one character is an error. base64Decode sizes a buffer from the input length
 * and lets base64DecodeInto fill it.
 */
#include "engine/base/base64.h"

#include <cstddef>
#include <memory>
#include <new>

namespace engine2d {
namespace {

constexpr int kNotInAlphabet = -1;

int sextetOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return kNotInAlphabet;
}

}  // namespace

int base64DecodeInto(const unsigned char* in, unsigned int inLength, unsigned char* buffer,
                     unsigned int* outLength) {
  unsigned int written = 0;
  unsigned long bits = 0;  // up to four sextets, first one most significant
  int pending = 0;
  bool endedAtPad = false;
  for (unsigned int i = 0; i < inLength; ++i) {
    if (in[i] == '=') {
      endedAtPad = true;
      break;
    }
    const int sextet = sextetOf(in[i]);
    if (sextet == kNotInAlphabet) continue;
    // Example: sextets 19, 22, 5 and 46 accumulate to 0x4D616E and come out as 0x4D, 0x61, 0x6E.
    bits = (bits << 6) | static_cast<unsigned long>(sextet);
    if (++pending == 4) {
      buffer[written++] = static_cast<unsigned char>(bits >> 16);
      buffer[written++] = static_cast<unsigned char>(bits >> 8);
      buffer[written++] = static_cast<unsigned char>(bits);
      bits = 0;
      pending = 0;
    }
  }

  // Without a closing "=" an incomplete group is dropped silently.
  int errors = 0;
  if (endedAtPad) {
    // One character holds only six bits, too few for a byte.
    if (pending == 1) {
      errors = 1;
    } else if (pending == 2) {
      // Two characters hold 12 bits; the top 8 are the byte.
      buffer[written++] = static_cast<unsigned char>(bits >> 4);
    } else if (pending == 3) {
      buffer[written++] = static_cast<unsigned char>(bits >> 10);
      buffer[written++] = static_cast<unsigned char>(bits >> 2);
    }
  }
  *outLength = written;
  return errors;
}

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out) {
  *out = nullptr;
  // Every four characters give three bytes; a padded last group gives at most two.
  const std::size_t capacity = static_cast<std::size_t>(inLength) / 4 * 3 + 2;
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[capacity]);
  if (!buffer) return 0;
  unsigned int length = 0;
  if (base64DecodeInto(in, inLength, buffer.get(), &length) != 0) return 0;
  *out = buffer.release();
  return static_cast<int>(length);
}

}  // namespace engine2d
