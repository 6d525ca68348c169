#pragma once

#include <string>

namespace engine2d::platform {

// The whole entry `name` (exact, case-sensitive, at most 255 bytes) of the ZIP file at
// zipPath, in a new[] buffer the caller owns. Stored and deflated entries are read; an entry
// with traditional PKWARE encryption needs the password. Null and *size 0 unless every
// declared byte arrives and the CRC matches; entries whose declared sizes the archive could
// not hold are refused before anything is allocated. The archive is opened and closed on
// every call. On failure, `failure` (when given) says why, in words for a log line; the
// password never appears in it.
unsigned char* readZipEntry(const char* zipPath, const char* name, unsigned long* size,
                            const char* password, std::string* failure = nullptr);

}  // namespace engine2d::platform
