#include "engine/core/ccUTF8.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>

namespace engine2d {
namespace {

constexpr unsigned short kMalformed = 0xFFFF;

struct Utf8Character {
  std::size_t length;  // bytes consumed
  unsigned short unit;
  bool cut;  // the bytes ended inside the sequence
};

// Bytes of a sequence by its lead byte; stray continuation bytes and 0xFE-0xFF count one.
int sequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 1;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// A byte that is not a continuation byte ends a sequence early and starts the next character,
// so one bad byte never swallows a good character after it.
Utf8Character decodeCharacter(const unsigned char* p, std::size_t available) {
  const unsigned char lead = p[0];
  if (lead < 0x80) return {1, lead, false};
  const int length = sequenceLength(lead);
  if (length == 1) return {1, kMalformed, false};
  std::uint32_t value = lead & (0x7Fu >> length);
  for (int i = 1; i < length; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (index >= available || p[index] == 0) return {index, kMalformed, true};
    if (!isContinuation(p[index])) return {index, kMalformed, false};
    value = (value << 6) | (p[index] & 0x3Fu);
  }
  return {static_cast<std::size_t>(length), static_cast<unsigned short>(value & 0xFFFFu), false};
}

// Walks the characters of the first maxBytes bytes (negative: up to the terminator), writing
// their units to out when it is not null; returns the character count.
long decodeUtf8(const char* str, int maxBytes, unsigned short* out) {
  if (str == nullptr || maxBytes == 0) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(str);
  const std::size_t limit = maxBytes < 0 ? SIZE_MAX : static_cast<std::size_t>(maxBytes);
  long count = 0;
  for (std::size_t i = 0; i < limit && bytes[i] != 0;) {
    const Utf8Character character = decodeCharacter(bytes + i, limit - i);
    if (character.cut) break;
    if (out != nullptr) out[count] = character.unit;
    ++count;
    i += character.length;
  }
  return count;
}

}  // namespace

int ccUtf16Length(const unsigned short* str) {
  if (str == nullptr) return 0;
  int length = 0;
  while (str[length] != 0) ++length;
  return length;
}

int ccUtf16LastIndexNotChar(const std::vector<unsigned short>& str, unsigned short c) {
  for (int i = static_cast<int>(str.size()) - 1; i >= 0; --i) {
    if (str[static_cast<std::size_t>(i)] != c) return i;
  }
  return -1;
}

bool ccIsUnicodeSpace(unsigned short ch) {
  return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0 ||
         ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 ||
         ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

void ccTrimTrailingUnicodeSpaces(std::vector<unsigned short>& str) {
  while (!str.empty() && ccIsUnicodeSpace(str.back())) str.pop_back();
}

long ccUtf8Length(const char* p, int maxBytes) { return decodeUtf8(p, maxBytes, nullptr); }

unsigned short* ccUtf8ToUtf16(const char* str, int maxBytes, int* utf16Size) {
  if (utf16Size != nullptr) *utf16Size = 0;
  if (str == nullptr) return nullptr;
  const long count = ccUtf8Length(str, maxBytes);
  if (count >= INT_MAX) return nullptr;
  auto* units = new (std::nothrow) unsigned short[static_cast<std::size_t>(count) + 1];
  if (units == nullptr) return nullptr;
  decodeUtf8(str, maxBytes, units);
  units[count] = 0;
  if (utf16Size != nullptr) *utf16Size = static_cast<int>(count);
  return units;
}

std::vector<unsigned short> ccUtf16ToVector(const unsigned short* str) {
  if (str == nullptr) return {};
  return std::vector<unsigned short>(str, str + ccUtf16Length(str));
}

unsigned int ccNextPOT(unsigned int x) {
  // Smearing the highest set bit of x - 1 downwards; 0 and x > 2^31 wrap to 0.
  x -= 1;
  x |= x >> 1;
  x |= x >> 2;
  x |= x >> 4;
  x |= x >> 8;
  x |= x >> 16;
  return x + 1;
}

}  // namespace engine2d
