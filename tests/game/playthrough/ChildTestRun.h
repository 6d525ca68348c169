#pragma once

// Runs this test program again in a child process, for a test that has the child killed (see
// tests/support/FileChangeWatch.h) and checks what it left.

#include <string>
#include <utility>
#include <vector>

namespace playthrough {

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
