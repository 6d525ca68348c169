#pragma once

#include "tests/support/Compression.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// Points the platform settings at the resource directory and, unless empty, the data
// directory, with the extra options; the file utilities start afresh. False when the settings
// refuse them.
bool useResourceDirectories(const fs::path& resources, const fs::path& data,
                            const std::vector<std::string>& extraOptions = {});
// Replaces "game.res" in the resource directory with the entries, encrypted with the password
// the engine reads it with (the settings' own); the file utilities start afresh.
void writeResourceArchive(const fs::path& resources, const std::vector<ZipEntry>& entries);

// A fixture base for tests that read resources: a temporary resource directory (where
// "game.res" and loose files live) and data directory made current through the settings, and an
// autorelease pool for the test. Afterwards the pool is drained and the engine reset. Derived
// fixtures that override SetUp call this one first.
class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Parses the settings again, with the two directories and the extra options; the file
    // utilities start afresh.
    void useSettings(const std::vector<std::string>& extraOptions = {});
    // Replaces "game.res" with the entries, encrypted with the password the engine reads it with;
    // the file utilities start afresh.
    void writeArchive(const std::vector<ZipEntry>& entries);
    static std::string archivePassword();

    fs::path archivePath() const { return resources.path() / "game.res"; }
    // The absolute path of a loose resource file.
    std::string resource(const std::string& name) const { return (resources.path() / name).string(); }

    TempDirectory resources;
    TempDirectory dataDirectory;  // where the data directory "documents" is made
};

}  // namespace testsupport
