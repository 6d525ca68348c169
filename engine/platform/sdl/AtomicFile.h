#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace engine2d::platform {

// Replaces the file at path with bytes so that a reader sees the old or the new contents,
// never a part: a temporary file beside it, written, flushed to disk, then renamed over it.
// False, leaving the old file as it was and the cause in error, when any step fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::error_code& error);

// Replaces the file at path with bytes as writeFileAtomically does, first making the file it
// replaces the backup: a hard link renamed over backupPath, so both names hold a whole file at
// every moment (a copy where the file system refuses links). With no file at path the backup
// stays as it is; a backup that cannot be kept is logged and the write goes on.
bool replaceFileKeepingBackup(const std::string& path, const std::string& backupPath,
                              std::string_view bytes, std::error_code& error);

// Removes the link that a replaceFileKeepingBackup killed half-way left beside backupPath;
// true, with one log line, when there was one.
bool removeStagedBackup(const std::string& backupPath);

// Removes the temporary files that writers killed during a save left directly in directory;
// one still being written by a live process stays. Returns how many were removed.
int removeStaleTemporaries(const std::string& directory);

}  // namespace engine2d::platform
