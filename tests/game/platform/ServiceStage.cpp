/*
 * Implements the test stage shared by the platform bridge tests. Set-up resets every service and
 * bridge, clears the data directory, parses default settings and captures both log lines and
 * standard error; tear-down undoes each of these. Helpers read whole files and JSON-lines record
 * files from the data directory. Tests change settings with useSettings, which always adds the
 * program name and a half-second service delay. They step time with runFor, so delayed answers
 * arrive only when a test lets frames pass.
 */
#include "tests/game/platform/ServiceStage.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/GameHooks.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SoundManager.h"
#include "game/platform/GameCenterBridge.h"
#include "game/platform/InAppStore.h"
#include "game/platform/MultiPlayerMatch.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/ShareBridge.h"
#include "game/platform/local/AnalyticsClient.h"
#include "game/platform/local/GameCenterClient.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/Matchmaker.h"
#include "game/platform/local/OfferWall.h"
#include "game/platform/local/PaymentQueue.h"
#include "game/platform/local/ScoreOfferWall.h"
#include "game/platform/local/ShareClient.h"
#include "game/platform/local/WaitAlert.h"
#include "tests/support/DataDirectoryEnvironment.h"

#include <json/reader.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace platformtest {
namespace {

using engine2d::platform::PlatformSettings;

using testsupport::DataDirectoryEnvironment;

// Made during static initialisation; every helper below finds the data directory through it.
DataDirectoryEnvironment* const gEnvironment =
    DataDirectoryEnvironment::add("brivel-platform", DataDirectoryEnvironment::Variable::kSet);

// Puts each bridge and local service back to its starting state; it runs both before and after
// every test, so one test's matches, stores, glue, reports and pending rewards cannot reach the
// next.
void resetServices() {
    Brivel::destroyMultiPlayerMatch();
    Brivel::InAppStore::purgeSharedStore();
    Brivel::sdkGluePurge();
    Brivel::resetGameCenterReports();
    Brivel::clearPendingShareRewardKind();
    Brivel::gOnlineConfig = Brivel::OnlineConfigValues();
    Brivel::local::AnalyticsClient::shared().stop();
    Brivel::local::GameCenterClient::shared().reset();
    Brivel::local::PaymentQueue::defaultQueue().reset();
    Brivel::local::ShareClient::shared().reset();
    Brivel::local::OfferWall::shared().reset();
    Brivel::local::ScoreOfferWall::shared().reset();
    Brivel::local::Matchmaker::shared().reset();
    Brivel::local::WaitAlert::dismiss();
}

// Files of the data directory a test may leave behind: records, profile, user defaults.
void removeDataFiles() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dataDirectory(), error)) {
        const std::string name = entry.path().filename().string();
        // settings.json is kept; everything else, directories included, is removed, and errors are
        // ignored.
        if (name != "settings.json") fs::remove_all(entry.path(), error);
    }
}

}  // namespace

fs::path dataDirectory() { return gEnvironment->directory(); }

std::string readFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file yields an empty string, because the stream then reads nothing.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Json::Value> readRecords(const char* fileName) {
    std::vector<Json::Value> records;
    std::istringstream lines(readFileText(dataDirectory() / fileName));
    Json::CharReaderBuilder builder;
    // Each line is parsed on its own; a line that does not parse fails the test but is still
    // pushed, so the number of records matches the number of lines.
    for (std::string line; std::getline(lines, line);) {
        Json::Value record;
        std::string errors;
        std::istringstream text(line);
        EXPECT_TRUE(Json::parseFromStream(builder, text, &record, &errors)) << line;
        records.push_back(record);
    }
    return records;
}

void ServiceStage::SetUp() {
    DirectorStage::SetUp();
    // Registration comes before useSettings, so the parse below can accept the local services'
    // options.
    Brivel::local::registerLocalServiceSettings();
    // Old records are removed before the services start, so record checks see only this test's
    // output.
    removeDataFiles();
    useSettings({});
    engine2d::ccSetLogLevel(engine2d::LogLevel::Debug);
    // Log lines at Debug and above are kept as "tag: message" for loggedText.
    engine2d::ccSetLogSink([this](engine2d::LogLevel, const char* tag, const char* message) {
        logLines.push_back(std::string(tag) + ": " + message);
    });
    ::testing::internal::CaptureStderr();
    // The reset comes after logging is set up, so anything the reset logs is captured.
    resetServices();
}

void ServiceStage::TearDown() {
    resetServices();
    ::testing::internal::GetCapturedStderr();
    engine2d::ccSetLogSink(nullptr);
    engine2d::ccSetLogLevel(engine2d::LogLevel::Info);
    PlatformSettings::shared().reset();
    Brivel::SoundManager::purgeSoundManager();
    DirectorStage::TearDown();
}

void ServiceStage::useSettings(std::vector<std::string> options) {
    // The program name goes first as argv[0], then the delay, and the test's own options come
    // after.
    options.insert(options.begin(), {"test", "--service-delay=0.5"});
    // The strings are kept in a member so the char pointers put in argv stay valid for as long as
    // the stage lives.
    options_ = std::move(options);
    std::vector<const char*> argv;
    for (const std::string& option : options_) argv.push_back(option.c_str());
    // An ASSERT inside a void helper returns only from this function, not from the test.
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(static_cast<int>(argv.size()),
                                                            argv.data()));
}

void ServiceStage::runFor(double seconds) {
    // Steps in 0.1 s frames until the sum reaches the time; runFor(0.55) takes six frames (0.6 s),
    // and runFor(0.3) takes three.
    for (double passed = 0.0; passed < seconds; passed += 0.1) frame(0.1);
}

std::string ServiceStage::loggedText() const {
    std::string text;
    for (const std::string& line : logLines) text += line + "\n";
    // Reading standard error ends its capture; it goes on for the rest of the test.
    standardError_ += ::testing::internal::GetCapturedStderr();
    ::testing::internal::CaptureStderr();
    // Log lines come first and then all of standard error so far, so the text is not in time order
    // between the two.
    return text + standardError_;
}

void clearUserDefaults(const std::vector<const char*>& keys) {
    for (const char* key : keys) {
        // Both setters are called because a key may hold either kind of value.
        engine2d::setUserDefaultInteger(key, 0);
        engine2d::setUserDefaultString(key, "");
    }
}

void ProfileStage::SetUp() {
    ServiceStage::SetUp();
    // Both shared managers are made after the services are reset, so the profile loads from an
    // emptied data directory.
    Brivel::MissionManager::createSharedManager();
    Brivel::PlayerRecordManager::createSharedManager();
}

}  // namespace platformtest
