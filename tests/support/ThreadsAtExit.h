#pragma once

namespace testsupport {

// Makes the program fail at exit when a thread besides the main one is still running once the
// libraries' own exit handlers have run: the leak check (and any static destructor) would run
// beside it. Call at the start of main, before any library registers an exit handler, so that
// this check runs after theirs. Does nothing under ThreadSanitizer, whose runtime keeps a thread.
void failIfThreadsOutliveMain();

}  // namespace testsupport
