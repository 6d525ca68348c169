#pragma once

// The content pack's files read once per test program. Every whole-game test launches the game,
// which reads its pictures, sheets and tables out of the pack anew, each decrypted and inflated
// again; the pack does not change while a program runs, so the platform's file source is wrapped
// by one that keeps each file it read whole out of the pack and hands a copy to the next read of
// it, and to the child processes the program starts (MemoFiles.h). Only the pack the build made
// is kept, by the time it was written and the password it is read with; a failure is never
// kept. Any thread.

#include <filesystem>

namespace testsupport {

// Wraps the file source installed now (the platform's, which each launch of the game installs
// anew) for reads out of the pack at `archive`; nothing when it is wrapped already.
void memoizePackReads(const std::filesystem::path& archive);

}  // namespace testsupport
