#pragma once

// Fixtures of the game foundation's tests: the process's data directory, a resource archive
// made for one test, services that record what the rules ask of them, and profile files.

#include "game/foundation/GameHooks.h"
#include "game/foundation/OutsideServices.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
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

// Records every call of the rules to the services and hooks around them; installed for its
// scope. Sounds go to the sound manager itself.
class RecordingServices : public Brivel::OutsideServices, public Brivel::GameHooks {
public:
    RecordingServices() {
        OutsideServices::install(this);
        GameHooks::install(this);
    }
    ~RecordingServices() override {
        OutsideServices::install(nullptr);
        GameHooks::install(nullptr);
    }
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    void reportAchievement(const std::string& identifier) override {
        achievements.push_back(identifier);
    }
    void reportScore(int value, const std::string& category) override {
        scores.emplace_back(category, value);
    }
    void logEventWithLabel(const std::string& event, const std::string& label,
                           int count) override {
        events.push_back(event + "/" + label + "/" + std::to_string(count));
    }
    void logEventWithAttributes(const std::string& event,
                                const std::map<std::string, std::string>& attributes) override {
        std::string text = event;
        for (const auto& [key, value] : attributes) text += " " + key + "=" + value;
        events.push_back(text);
    }
    int getOnlineConfigInt(const std::string& key, int defaultValue) override {
        const auto found = onlineValues.find(key);
        return found != onlineValues.end() ? found->second : defaultValue;
    }
    std::string getOnlineConfigString(const std::string& key) override {
        const auto found = onlineTexts.find(key);
        return found != onlineTexts.end() ? found->second : std::string();
    }
    bool hasFeatureA() override { return featureA; }
    bool hasFeatureB() override { return featureB; }
    int currentWorldMode() override { return worldMode; }
    void refreshMissionList() override { ++missionListRefreshes; }

    std::vector<std::string> achievements;
    std::vector<std::pair<std::string, int>> scores;
    std::vector<std::string> events;
    std::map<std::string, int> onlineValues;
    std::map<std::string, std::string> onlineTexts;
    bool featureA = false;
    bool featureB = false;
    int worldMode = -1;
    int missionListRefreshes = 0;
};

// A test with no profile files and the mission counters at 0 at its start, and none at its end
// (the game reset takes the foundation's singletons after every test).
class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace foundationtest
