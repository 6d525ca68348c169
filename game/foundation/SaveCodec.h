#pragma once

#include <cstddef>

namespace Brivel {

// The run-length codec of the save files. The encoded form is a key byte K (a fresh rand()
// for every encoding) and one pair per run of up to 200 equal bytes: (value + K, length + K),
// each mod 256. It carries no checksum: any bytes decode to something. The caller owns both
// arrays; size them with the bound functions.

void encodeSaveData(const unsigned char* source, std::size_t count, unsigned char* destination,
                    std::size_t* outCount);
std::size_t encodedSaveSizeBound(const unsigned char* source, std::size_t count);  // exact

// Pairs whose length byte equals the key write nothing; a trailing odd byte is ignored.
void decodeSaveData(const unsigned char* source, std::size_t count, unsigned char* destination,
                    std::size_t* outCount);
std::size_t decodedSaveSizeBound(const unsigned char* source, std::size_t count);  // never less

}  // namespace Brivel
