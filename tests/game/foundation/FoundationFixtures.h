#pragma once

// Fixtures of the game foundation's tests: the process's data directory, a resource archive
// made for one test, and profile files.

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace foundationtest {

namespace fs = std::filesystem;

// The data directory every test of the program shares (the Documents path and the user
// defaults are fixed at their first use): a fresh one on a RAM disk when there is one.
fs::path dataDirectory();
fs::path documentsFile(const std::string& name);
void removeProfileFiles();  // "player.rd", "player.bk" and their temporary files
std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, const std::string& bytes);

// A "game.res" with the entries (name, contents) made the current resource archive for the
// scope; the archive is encrypted with the platform's default password.
class ScopedResourceArchive {
public:
    using Entry = std::pair<std::string, std::string>;  // name, contents
    explicit ScopedResourceArchive(std::initializer_list<Entry> entries);
    ScopedResourceArchive(const ScopedResourceArchive&) = delete;
    ScopedResourceArchive& operator=(const ScopedResourceArchive&) = delete;
    ~ScopedResourceArchive();

private:
    testsupport::TempDirectory directory_{fs::path(), "brivel-foundation"};
};

// Loose sound files "sounds/<name>.wav" (a short tone each; names may hold sub-folders) in a
// resource directory made the current one for the scope.
class ScopedSoundFiles {
public:
    explicit ScopedSoundFiles(const std::vector<std::string>& names);
    ScopedSoundFiles(const ScopedSoundFiles&) = delete;
    ScopedSoundFiles& operator=(const ScopedSoundFiles&) = delete;
    ~ScopedSoundFiles();

    // Points the resource directory at the files again, after a reset of the settings.
    void useAsResources() const;

private:
    testsupport::TempDirectory directory_{fs::path(), "brivel-foundation"};
};

// A test with no profile files and the mission counters at 0 at its start, and none at its end
// (the game reset takes the foundation's singletons after every test).
class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace foundationtest
