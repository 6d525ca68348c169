#pragma once

// Kills the process, as kill -9 does, just before its n-th change to a watched file: a rename
// onto it or its removal. Between two such changes the watched files stay as the first left
// them, so a kill before each change, and none at all, leave on disk every state that a kill at
// any moment could leave. Armed with 0 it only counts, which tells how many changes a run makes.
// This test program's own rename, unlink and remove stand in front of the C library's to see
// the changes, and pass every call on.
//
// A parent test runs the program again as a child (runChildTest) to be killed there.

#include <string>
#include <utility>
#include <vector>

namespace playthrough {

class FileChangeWatch {
public:
    // Watches the files of these names, in any folder, from now on; kills before change killAt
    // (counted from 1), or only counts when it is 0.
    static void arm(std::vector<std::string> fileNames, int killAt);
    static void disarm();
    // Changes to the watched files since arm.
    static int changes();
};

// How a child run of this test program ended.
struct ChildEnd {
    bool killed = false;  // by SIGKILL
    int status = -1;      // the exit status when it ended by itself
    std::string output;   // what it wrote, for a failure's message
};

// Runs this test program again in a child process: only the tests the filter names, with the
// variables set on top of this process's environment, and without the sharding that CTest gave
// this one. Waits for its end.
ChildEnd runChildTest(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& variables);

}  // namespace playthrough
