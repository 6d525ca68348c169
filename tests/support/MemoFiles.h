#pragma once

// What the test program's memos keep, kept on disk too for the child processes it starts: a
// child runs this program again, launching the game from nothing, and the kill tests start many.
// The folder is made by the first process of a run that asks for it and handed down to its
// children in the environment (BRIVEL_TEST_MEMO_DIR); the process that made it removes it as it
// ends. A file is written whole under another name and renamed, so a reader, or a process killed
// as it writes, never sees a part of one. Any thread.

#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// Makes the run's folder, or finds the one a parent process made: called on the main thread
// before any other thread reads or writes a memo file, since making it sets the environment.
void prepareMemoFiles();
// The bytes kept under the key by this process or one before it in the run, if any.
std::optional<std::string> readMemoFile(std::string_view key);
// Keeps the bytes under the key for the processes after this one; nothing when that fails.
void writeMemoFile(std::string_view key, std::string_view bytes);

}  // namespace testsupport
