#pragma once

namespace testsupport {

// Makes the program fail at exit when a thread besides the main one is still running once the
// libraries' own exit handlers have run: the leak check (and any static destructor) would run
// beside it. Call at the start of main, before any library registers an exit handler, so that
// this check runs after theirs. Does nothing under ThreadSanitizer, whose runtime keeps a thread.
void failIfThreadsOutliveMain();

// Quits SDL: its windows go, the GL contexts on them and the EGL display with them, and ending
// the display joins the GL driver's threads (llvmpipe's, as many as LP_NUM_THREADS asks for).
// It must run before exit begins: Mesa's own exit handler frees its displays without ending them.
// Every library loaded stays mapped, so the leak check still sees what the driver's globals hold.
// Test mains call it after the tests.
void quitSdl();

// For a death test's child that drew: quits SDL, then exits with the status.
[[noreturn]] void exitAfterQuittingSdl(int status);

}  // namespace testsupport
