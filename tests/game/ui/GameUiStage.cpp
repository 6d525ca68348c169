/*
 * Creates one temporary data directory for the whole test program through a gtest global
 * environment and removes it when the program ends; dataDirectory returns it, or an empty path if
 * creation failed.
 */
#include "tests/game/ui/GameUiStage.h"

#include <cstdlib>
#include <string>

namespace gameuitest {
namespace {

class DataDirectoryEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "brivel-game-ui-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the created name.
        if (mkdtemp(pattern.data()) != nullptr) directory_ = pattern;
    }
    void TearDown() override {
        std::error_code error;
        if (!directory_.empty()) std::filesystem::remove_all(directory_, error);
    }
    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

// Registered during static initialisation, so gtest sets it up before any test runs.
DataDirectoryEnvironment* const gEnvironment = static_cast<DataDirectoryEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new DataDirectoryEnvironment()));

}  // namespace

std::filesystem::path dataDirectory() { return gEnvironment->directory(); }

}  // namespace gameuitest
