#pragma once

// The stage of the platform bridges' tests: the director stepped frame by frame, so that the
// local stand-ins answer when the test lets their delay pass; a data directory of the program's
// own; settings given per test; every log line captured; each stand-in and bridge reset around
// every test.

#include "tests/support/DirectorStage.h"

#include <json/value.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platformtest {

namespace fs = std::filesystem;

fs::path dataDirectory();
// The JSON objects of a record file of the data directory, one per line.
std::vector<Json::Value> readRecords(const char* fileName);
std::string readFileText(const fs::path& path);

class ServiceStage : public testsupport::DirectorStage {
protected:
    static constexpr float kServiceDelay = 0.5f;  // seconds; what the stage sets

    void SetUp() override;
    void TearDown() override;

    // Replaces the command-line settings ("--name=value" each); the service delay is always set.
    void useSettings(std::vector<std::string> options);
    // Steps frames of a tenth of a second until the seconds have passed.
    void runFor(double seconds);
    // Lets one service delay pass.
    void waitForServices() { runFor(kServiceDelay + 0.05); }

    // Every log line since the test began, and what went to standard error.
    std::string loggedText() const;

    std::vector<std::string> logLines;

private:
    std::vector<std::string> options_;
    mutable std::string standardError_;  // read so far
};

// Sets the user-default keys to 0 and the empty text: the values live in memory for the
// whole program, so tests clear the keys they use.
void clearUserDefaults(const std::vector<const char*>& keys);

// A stage with the player profile (and an empty mission list) loaded, which the rewards and
// purchases change.
class ProfileStage : public ServiceStage {
protected:
    void SetUp() override;
};

}  // namespace platformtest
