#pragma once

// Standard base64 ("A-Z a-z 0-9 + /") decoding. Characters outside the alphabet are skipped
// and the first "=" ends the text.

namespace engine2d {

// Decodes into buffer, which needs inLength / 4 * 3 + 2 bytes; *outLength gets the bytes written.
// Returns the number of errors (0, or 1 for a lone character before "=").
int base64DecodeInto(const unsigned char* in, unsigned int inLength, unsigned char* buffer,
                     unsigned int* outLength);

// Decoded length, with *out a new[] buffer the caller deletes; 0 and a null *out on an error.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

}  // namespace engine2d
