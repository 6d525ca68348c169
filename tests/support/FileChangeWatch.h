#pragma once

// Watches this test program's own changes to files of given names, in any folder, or to every
// file of a folder: a rename onto one, its unlink or its removal. The program's rename, unlink and remove stand in front of the C
// library's to see them, and pass every call on unless told to refuse it.
//
// Armed, the watch counts the changes and kills the process, as kill -9 does, just before the
// n-th. Between two such changes the watched files stay as the first left them, so a kill before
// each change, and none at all, leave on disk every state that a kill at any moment could leave.
// Armed with 0 it only counts, which tells how many changes a run makes. Armed with a call in
// place of the kill, it calls it just before each change, with the file's path: a test that keeps
// the disk as it stands there sees what a kill at that point would leave. A test links
// test_file_change_watch to have it.

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class FileChangeWatch {
public:
    // Watches the files of these names from now on; kills before change killAt (counted from 1),
    // or only counts when it is 0.
    static void arm(std::vector<std::string> fileNames, int killAt);
    // The same for every file in the folder and below it, whatever its name.
    static void armFolder(const std::string& folder, int killAt);
    // Watches the files of these names from now on, calling the function with the path before each
    // change (on the thread making it), and killing never.
    static void arm(std::vector<std::string> fileNames, std::function<void(const std::string& path)> beforeChange);
    static void disarm();
    // Changes to the watched files since arm, and the names of the files changed, in order.
    static int changes();
    static std::vector<std::string> changedFiles();

    // Removals of files of these names fail as a file system's refusal does (EACCES) until the
    // list is emptied again.
    static void refuseRemovals(std::vector<std::string> fileNames);
};

}  // namespace testsupport
