#pragma once

#include <vector>

// UTF-8 and UTF-16 helpers for text layout, and the power-of-two rounding for textures.
// UTF-16 here means 16-bit code units without surrogate pairs: characters above U+FFFF keep
// only their low 16 bits.

namespace engine2d {

// Code units before the zero terminator (0 for null).
int ccUtf16Length(const unsigned short* str);

// Index of the last unit that differs from c, or -1.
int ccUtf16LastIndexNotChar(const std::vector<unsigned short>& str, unsigned short c);

bool ccIsUnicodeSpace(unsigned short ch);

// Removes the run of white space at the end, if any.
void ccTrimTrailingUnicodeSpaces(std::vector<unsigned short>& str);

// Characters in the first maxBytes bytes (negative: up to the terminator). A sequence cut by
// the end of the bytes is not counted; one cut by a byte that is not a continuation byte is.
long ccUtf8Length(const char* p, int maxBytes = -1);

// New zero-terminated array (delete[] by the caller) of the characters ccUtf8Length counts;
// malformed characters become 0xFFFF. *utf16Size gets the unit count. Null on null input.
unsigned short* ccUtf8ToUtf16(const char* str, int maxBytes = -1, int* utf16Size = nullptr);

std::vector<unsigned short> ccUtf16ToVector(const unsigned short* str);

// Smallest power of two not below x; 0 for 0 and for x above 2^31.
unsigned int ccNextPOT(unsigned int x);

}  // namespace engine2d
